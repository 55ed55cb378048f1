// Splitting the lines of tabular database files into their columns.
//
// The splitters look at 16 bytes at a time (SSE2, part of every x86-64
// processor; elsewhere byte by byte) and give the same fields either way.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "common/text_input.hpp"

namespace meridox::prep {

namespace detail {

constexpr std::size_t kChunk = 16;  // bytes looked at together

#if defined(__SSE2__)
// Bit i set where p[i] is `separator` (i < kChunk).
inline uint32_t separator_bits(const char* p, char separator) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(separator))));
}

// Bit i set where p[i] is white space in the sense of is_space (i < kChunk).
inline uint32_t space_bits(const char* p) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i blank = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '));
  // '\t' '\n' '\v' '\f' '\r' are 9 to 13; bytes from 128 on compare as negative.
  const __m128i control = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(8)),
                                        _mm_cmplt_epi8(bytes, _mm_set1_epi8(14)));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(blank, control)));
}
#else
inline uint32_t separator_bits(const char* p, char separator) {
  uint32_t bits = 0;
  for (std::size_t i = 0; i < kChunk; ++i) bits |= static_cast<uint32_t>(p[i] == separator) << i;
  return bits;
}

inline uint32_t space_bits(const char* p) {
  uint32_t bits = 0;
  for (std::size_t i = 0; i < kChunk; ++i) bits |= static_cast<uint32_t>(is_space(p[i])) << i;
  return bits;
}
#endif

}  // namespace detail

// Position of the first `c` in `text`, or npos. A plain loop: for the short
// texts of ids it costs less than a call of memchr.
inline std::size_t find_char(std::string_view text, char c) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c) return i;
  }
  return std::string_view::npos;
}

// The bytes of `line` from `p` on, fewer than kChunk, at the start of
// `tail`, followed by copies of `filler`.
inline const char* tail_chunk(const char* p, const char* end, char filler, char (&tail)[detail::kChunk]) {
  std::memset(tail, filler, sizeof tail);
  std::memcpy(tail, p, static_cast<std::size_t>(end - p));
  return tail;
}

// Splits `line` at every `separator` into `fields` (an empty column stays an
// empty field).
inline void split_at(std::string_view line, char separator, std::vector<std::string_view>& fields) {
  fields.clear();
  const char* start = line.data();  // first byte of the field being read
  const char* const end = line.data() + line.size();
  auto take = [&](const char* p, uint32_t bits) {
    for (; bits != 0; bits &= bits - 1) {
      const char* at = p + __builtin_ctz(bits);
      fields.emplace_back(start, static_cast<std::size_t>(at - start));
      start = at + 1;
    }
  };
  const char* p = line.data();
  for (; end - p >= static_cast<std::ptrdiff_t>(detail::kChunk); p += detail::kChunk) {
    take(p, detail::separator_bits(p, separator));
  }
  if (p < end) {
    char tail[detail::kChunk];
    take(p, detail::separator_bits(tail_chunk(p, end, static_cast<char>(separator + 1), tail), separator));
  }
  fields.emplace_back(start, static_cast<std::size_t>(end - start));
}

// Splits `line` into its whitespace-separated tokens.
inline void split_blanks(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  const char* start = nullptr;  // first byte of the token being read; nullptr between tokens
  auto take = [&](const char* p, uint32_t spaces) {
    const uint32_t all = (uint32_t{1} << detail::kChunk) - 1;
    for (uint32_t i = 0; i < detail::kChunk;) {
      // The next byte from i on that ends the token (a space) or starts one.
      const uint32_t wanted = (start != nullptr ? spaces : ~spaces & all) >> i;
      if (wanted == 0) break;
      i += static_cast<uint32_t>(__builtin_ctz(wanted));
      if (start != nullptr) {
        fields.emplace_back(start, static_cast<std::size_t>(p + i - start));
        start = nullptr;
      } else {
        start = p + i;
      }
    }
  };
  const char* p = line.data();
  const char* const end = line.data() + line.size();
  for (; end - p >= static_cast<std::ptrdiff_t>(detail::kChunk); p += detail::kChunk) {
    take(p, detail::space_bits(p));
  }
  // Blanks after the end close a token that reaches it.
  if (p < end) {
    char tail[detail::kChunk];
    take(p, detail::space_bits(tail_chunk(p, end, ' ', tail)));
  } else if (start != nullptr) {
    fields.emplace_back(start, static_cast<std::size_t>(end - start));
  }
}

// A plain decimal ("123", "45.67") of at most 15 digits; false for any other
// text. Its value is the integer of its digits divided by a power of ten:
// both are exact doubles, so the one rounding of the division gives the
// nearest double, exactly what a full conversion gives.
inline bool parse_plain_decimal(std::string_view text, double& value) {
  static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  constexpr std::size_t kMaxDigits = 15;
  uint64_t digits = 0;
  std::size_t i = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = digits * 10 + static_cast<uint64_t>(text[i] - '0');
  }
  if (i == 0 || i > kMaxDigits) return false;
  std::size_t decimals = 0;
  if (i < text.size()) {
    // A point with at least one digit after it, and nothing else.
    if (text[i] != '.' || i + 1 == text.size() || text.size() - 1 > kMaxDigits) return false;
    for (std::size_t j = i + 1; j < text.size(); ++j) {
      if (text[j] < '0' || text[j] > '9') return false;
      digits = digits * 10 + static_cast<uint64_t>(text[j] - '0');
    }
    decimals = text.size() - i - 1;
  }
  value = static_cast<double>(digits) / kPowers[decimals];
  return true;
}

// The whole text as a number; false when it is not one (or not finite).
inline bool parse_number(std::string_view text, double& value) {
  if (parse_plain_decimal(text, value)) return true;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range && end == text.data() + text.size()) {
    // Too small to hold (an E-value such as 1e-400) reads as 0; too large is no number.
    value = 0;
    return text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
  }
  return ec == std::errc() && end == text.data() + text.size() && value - value == 0;
}

}  // namespace meridox::prep
