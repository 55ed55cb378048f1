// Splitting the lines of tabular database files into their columns.
#pragma once

#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/text_input.hpp"

namespace meridox::prep {

// Splits `line` at every `separator` into `fields` (an empty column stays an
// empty field).
inline void split_at(std::string_view line, char separator, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    const void* hit = std::memchr(line.data(), separator, line.size());
    if (hit == nullptr) {
      fields.push_back(line);
      return;
    }
    const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(hit) - line.data());
    fields.push_back(line.substr(0, n));
    line.remove_prefix(n + 1);
  }
}

// Splits `line` into its whitespace-separated tokens.
inline void split_blanks(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  Tokens tokens(line);
  std::string_view token;
  while (tokens.next(token)) fields.push_back(token);
}

// The whole text as a number; false when it is not one (or not finite).
inline bool parse_number(std::string_view text, double& value) {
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
