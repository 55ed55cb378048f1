// The lines of an input read in large blocks, for converters that look up a
// batch of lines at once: a line stays in place until the next block is
// asked for, with TokenBlocks::kPadding readable bytes after its block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <string_view>

#include "common/token_blocks.hpp"

namespace meridox::prep {

class LineBlocks {
 public:
  explicit LineBlocks(TokenBlocks::Fill fill) : blocks_(std::move(fill), std::size_t{1} << 20, true) {}

  // Moves on to the next block of lines; false at the end of the input.
  bool next_block() {
    if (!blocks_.next(next_, end_)) return false;
    begin_ = next_;
    return true;
  }
  // The next line of the block without its line end ("\n" or "\r\n"); false
  // at the end of the block.
  bool next_line(std::string_view& line);
  // Number (from 1) of the last line given.
  long line() const { return line_; }
  // Bytes of the input up to the end of the current block.
  uint64_t bytes_read() const { return blocks_.offset() + static_cast<uint64_t>(end_ - begin_); }

 private:
  TokenBlocks blocks_;           // the input in blocks of whole lines
  const char* begin_ = nullptr;  // first byte of the block
  const char* next_ = nullptr;   // first byte of the block not yet given
  const char* end_ = nullptr;    // end of the block
  long line_ = 0;                // number of the last line given
};

}  // namespace meridox::prep
