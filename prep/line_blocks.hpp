// The lines of an input file read in large blocks, for converters that look
// up a batch of lines at once: a line stays in place until the next block
// is asked for. A gzip-compressed file (known by its first bytes) is
// inflated on a second thread while this one converts.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "common/byte_source.hpp"
#include "common/read_ahead.hpp"
#include "common/token_blocks.hpp"

namespace meridox::prep {

class LineBlocks {
 public:
  // Opens `path`; ends the run with "cannot open PATH: REASON" when it cannot.
  explicit LineBlocks(const std::string& path);
  ~LineBlocks();
  LineBlocks(const LineBlocks&) = delete;
  LineBlocks& operator=(const LineBlocks&) = delete;

  // Moves on to the next block of lines; false at the end of the input.
  bool next_block();
  // The next line of the block without its line end ("\n" or "\r\n"); false
  // at the end of the block.
  bool next_line(std::string_view& line);
  // Number (from 1) of the last line given.
  long line() const { return line_; }

 private:
  std::FILE* file_ = nullptr;            // the open file
  ByteSource source_;                    // its text, when read on this thread
  std::unique_ptr<ReadAhead> ahead_;     // its text, when inflated on a second thread
  std::unique_ptr<TokenBlocks> blocks_;  // the text in blocks of whole lines
  const char* next_ = nullptr;           // first byte of the block not yet given
  const char* end_ = nullptr;            // end of the block
  long line_ = 0;                        // number of the last line given
};

}  // namespace meridox::prep
