// Buffered output to standard output or the file of -o. The converters use
// it only once the whole input has been read and checked, so that a failed
// conversion writes nothing.
#pragma once

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "prep/output_target.hpp"

namespace meridox::prep {

// Writes the text std::to_chars gives for `value` (the shortest that reads
// back as it) at `out`, which has room for 64 bytes; returns its end.
// Numbers from 1 on with up to three decimals, the common case of scores,
// are written from their integer digits directly: the fewest decimals that
// read back are what to_chars writes, as long as its exponent form is not
// shorter (it never is with a decimal point; for integers, see below).
inline char* shortest_number(double value, char* out) {
  static constexpr double kPowers[] = {1, 10, 100, 1000};
  // Below this, value * 10^3 is held to within 1/8, so rounding it finds the
  // nearest integer of up to three decimals.
  constexpr double kFastBelow = 1099511627776.0;  // 2^40
  if (value >= 1 && value < kFastBelow) {
    for (int decimals = 0; decimals <= 3; ++decimals) {
      const double scaled = std::nearbyint(value * kPowers[decimals]);
      // An integer below 2^53 divided by an exact power of ten rounds once,
      // as reading its decimal text does.
      if (scaled / kPowers[decimals] != value) continue;
      const auto digits = static_cast<uint64_t>(scaled);
      // 10000 and up may end in enough zeros for "1e+05" to be shorter.
      if (decimals == 0 && digits >= 10000 && digits % 10 == 0) break;
      char text[24];
      char* end = std::to_chars(text, text + sizeof text, digits).ptr;
      const auto length = static_cast<std::size_t>(end - text);
      const std::size_t whole = length - static_cast<std::size_t>(decimals);
      std::memcpy(out, text, whole);
      out += whole;
      if (decimals > 0) {
        *out++ = '.';
        std::memcpy(out, text + whole, static_cast<std::size_t>(decimals));
        out += decimals;
      }
      return out;
    }
  }
  return std::to_chars(out, out + 64, value).ptr;
}

class OutputBuffer {
 public:
  explicit OutputBuffer(OutputTarget& target) : target_(&target), stream_(target.open()), data_(new char[kSize]) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void text(std::string_view s) {
    if (s.size() > kSize - used_) {
      write_out();
      if (s.size() > kSize) {
        write(s.data(), s.size());
        return;
      }
    }
    std::memcpy(data_.get() + used_, s.data(), s.size());
    used_ += s.size();
  }
  void put(char c) {
    if (used_ == kSize) write_out();
    data_[used_++] = c;
  }
  // The shortest decimal text that reads back as `value`.
  void number(double value) {
    if (kSize - used_ < kNumberRoom) write_out();
    used_ = static_cast<std::size_t>(shortest_number(value, data_.get() + used_) - data_.get());
  }
  // One line of an interaction list: "NAME1<TAB>NAME2".
  void link_line(std::string_view a, std::string_view b) {
    text(a);
    put('\t');
    text(b);
    put('\n');
  }
  // One line of a score file: "NAME1<TAB>NAME2<TAB>SCORE".
  void score_line(std::string_view a, std::string_view b, double score) {
    text(a);
    put('\t');
    text(b);
    put('\t');
    number(score);
    put('\n');
  }
  // Writes what is buffered; ends the run with status 1 when it cannot.
  void write_out() {
    write(data_.get(), used_);
    used_ = 0;
    if (std::fflush(stream_) != 0) target_->fail_writing(std::strerror(errno));
  }
  // Writes the rest and puts the result in place.
  void finish() {
    write_out();
    target_->finish();
  }

 private:
  static constexpr std::size_t kSize = std::size_t{1} << 20;  // bytes buffered before a write
  static constexpr std::size_t kNumberRoom = 64;              // most bytes a number takes

  void write(const char* bytes, std::size_t size) {
    if (std::fwrite(bytes, 1, size, stream_) != size) target_->fail_writing(std::strerror(errno));
  }

  OutputTarget* target_;          // where the text goes
  std::FILE* stream_;             // its stream
  std::unique_ptr<char[]> data_;  // text not yet written
  std::size_t used_ = 0;          // bytes of it
};

}  // namespace meridox::prep
