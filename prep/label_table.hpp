// Protein labels numbered densely in order of first appearance.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/huge_pages.hpp"
#include "common/label_words.hpp"

namespace meridox::prep {

class LabelTable {
 public:
  LabelTable();
  // The id of `label`, adding it (with the next id) when it is new.
  int32_t add(std::string_view label);
  // Asks memory for the slot where add(label) starts looking.
  void prefetch(std::string_view label) const {
    LabelWords words;
    __builtin_prefetch(&slots_[hash_of(label, words) & (slots_.size() - 1)]);
  }
  // The label of an id.
  std::string_view label(int32_t id) const { return labels_[static_cast<std::size_t>(id)]; }
  int32_t size() const { return static_cast<int32_t>(labels_.size()); }

 private:
  void grow();
  std::string_view store(std::string_view label);

  std::vector<std::string_view> labels_;          // label of each id, viewing chunks_
  std::vector<std::unique_ptr<char[]>> chunks_;   // storage of the labels' characters
  std::size_t chunk_left_ = 0;                    // free bytes at the end of the last chunk
  char* chunk_next_ = nullptr;                    // first free byte of the last chunk
  // Open addressing, a power of two long, at most half full. A label of up
  // to kWordLabel bytes is compared in its slot, a longer one by its text.
  struct Slot {
    uint64_t head = 0;    // bytes 0..7 of a short label, zero past its end
    uint64_t rest = 0;    // bytes 8..15 of a short label
    uint32_t length = 0;  // label length + 1; 0 marks an empty slot
    int32_t id = -1;      // the label's id
  };
  static uint64_t hash_of(std::string_view label, LabelWords& words);
  std::vector<Slot> slots_;
};

// Unordered pairs of ids numbered densely in order of first appearance.
// The table of a large input lies on huge pages (see common/huge_pages.hpp).
class PairTable {
 public:
  PairTable();
  // Makes room for `pairs` pairs at once, sparing the rehashing on the way.
  void reserve(int64_t pairs);
  // The index of the pair {a, b} (in either order) and whether it is new.
  std::pair<int64_t, bool> add(int32_t a, int32_t b);
  // Asks memory for the slot where add(a, b) starts looking, so that the
  // look-ups of a batch of pairs wait for memory together, not one by one.
  void prefetch(int32_t a, int32_t b) const {
    __builtin_prefetch(&slots_[mix(key_of(a, b)) & (slots_.size() - 1)]);
  }
  int64_t size() const { return size_; }

 private:
  struct Slot {
    uint64_t key;    // min << 32 | max, or kEmpty
    int64_t value;   // index of the pair
  };
  void rehash(std::size_t slots);
  static uint64_t key_of(int32_t a, int32_t b) {
    const uint64_t lo = static_cast<uint32_t>(a < b ? a : b);
    const uint64_t hi = static_cast<uint32_t>(a < b ? b : a);
    return lo << 32 | hi;
  }
  static uint64_t mix(uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return key;
  }

  HugePageArray<Slot> slots_;  // open addressing, a power of two long, at most half full
  int64_t size_ = 0;         // pairs held
};

}  // namespace meridox::prep
