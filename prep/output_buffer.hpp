// Buffered standard output. The converters use it only once the whole input
// has been read and checked, so that a failed conversion writes nothing.
#pragma once

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/diagnostics.hpp"

namespace meridox::prep {

class OutputBuffer {
 public:
  void text(std::string_view s) {
    out_.append(s);
    if (out_.size() >= kFlushAt) write_out();
  }
  void put(char c) { out_.push_back(c); }
  // The shortest decimal text that reads back as `value`.
  void number(double value) {
    char digits[64];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out_.append(digits, end);
  }
  // Writes what is buffered to standard output; ends the run with status 1
  // when it cannot.
  void write_out() {
    if (std::fwrite(out_.data(), 1, out_.size(), stdout) != out_.size() || std::fflush(stdout) != 0) {
      fail("cannot write standard output");
    }
    out_.clear();
  }

 private:
  static constexpr std::size_t kFlushAt = std::size_t{1} << 20;  // bytes buffered before a write
  std::string out_;  // text not yet written
};

}  // namespace meridox::prep
