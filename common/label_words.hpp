// Labels of up to 16 bytes as two machine words, for hash tables that hash
// and compare such labels with a few word operations instead of byte loops.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace meridox {

// Longest label held as words.
constexpr std::size_t kWordLabel = 16;

// A label of 1 to kWordLabel bytes as words: its bytes in memory order, then zeros.
struct LabelWords {
  uint64_t head;  // bytes 0..7
  uint64_t rest;  // bytes 8..15
};

inline uint64_t load_word(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// A word with the first `n` bytes (in memory order) of `w` and zeros after them.
inline uint64_t first_bytes(uint64_t w, std::size_t n) {
  if (n >= 8) return w;
  if constexpr (std::endian::native == std::endian::little) {
    return w & ((uint64_t{1} << (8 * n)) - 1);
  } else {
    return n == 0 ? 0 : w & ~(~uint64_t{0} >> (8 * n));
  }
}

// The words of a label of `length` (1..kWordLabel) bytes at `text`, which
// must be followed by at least 16 readable bytes (of any value).
inline LabelWords words_of_padded(const char* text, std::size_t length) {
  return {first_bytes(load_word(text), length),
          length > 8 ? first_bytes(load_word(text + 8), length - 8) : 0};
}

// The same for a label that may end anywhere.
inline LabelWords words_of(std::string_view label) {
  char padded[2 * kWordLabel] = {};
  std::memcpy(padded, label.data(), label.size());
  return words_of_padded(padded, label.size());
}

// Final mixing of a 64-bit hash (each input bit reaches every output bit).
inline uint64_t mix_hash(uint64_t h) {
  h ^= h >> 32;
  h *= 0xd6e8feb86659fd93ULL;
  h ^= h >> 32;
  h *= 0xd6e8feb86659fd93ULL;
  h ^= h >> 32;
  return h;
}

inline uint64_t hash_words(LabelWords w, std::size_t length) {
  return mix_hash(w.head * 0x9e3779b97f4a7c15ULL ^ std::rotl(w.rest, 29) ^ length);
}

// Hash of a label of any length (used for those longer than kWordLabel).
inline uint64_t hash_bytes(std::string_view label) {
  uint64_t h = label.size() * 0x9e3779b97f4a7c15ULL;
  std::size_t i = 0;
  for (; i + 8 <= label.size(); i += 8) {
    h = std::rotl((h ^ load_word(label.data() + i)) * 0xbf58476d1ce4e5b9ULL, 31);
  }
  uint64_t last = 0;
  std::memcpy(&last, label.data() + i, label.size() - i);
  return mix_hash(h ^ last);
}

}  // namespace meridox
