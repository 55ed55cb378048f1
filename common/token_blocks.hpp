// An input cut into large blocks of whole whitespace-separated tokens, for
// readers that scan a buffer themselves at full speed.
//
// Each block ends with a white-space byte, or at the end of the input, so
// that no token is split between two blocks; the last block is followed by a
// blank. After a block's end lie at least kPadding + 1 readable bytes (of no
// meaning): a reader may load whole words past a token's end, and a scan for
// the end of a token stops at or before the byte just after the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace meridox {

class TokenBlocks {
 public:
  // Fills dst with up to `size` bytes of the input; 0 at its end.
  using Fill = std::function<std::size_t(char* dst, std::size_t size)>;
  static constexpr std::size_t kPadding = 16;
  // Bytes read at once unless the reader asks otherwise. The fuzz build reads
  // a few bytes at a time, so that small inputs cross many block ends and no
  // input pays for clearing a megabyte.
#ifdef MERIDOX_FUZZ_SMALL_BLOCKS
  static constexpr std::size_t kDefaultBlock = 8;
#else
  static constexpr std::size_t kDefaultBlock = std::size_t{1} << 20;
#endif

  // Blocks of whole tokens; with `whole_lines`, blocks of whole lines (each
  // block ends with a line break, except at the end of the input).
  explicit TokenBlocks(Fill fill, std::size_t block = kDefaultBlock,
                       bool whole_lines = false);

  // The next block [begin, end); false at the end of the input.
  bool next(const char*& begin, const char*& end);
  // Offset in the input of the first byte of the last block.
  uint64_t offset() const { return offset_; }

 private:
  Fill fill_;               // where the bytes come from
  std::vector<char> data_;  // the current block, the carried tail and room to read
  std::size_t block_;       // bytes read at once, at least
  std::size_t given_ = 0;   // bytes of data_ handed out as the current block
  std::size_t held_ = 0;    // bytes of data_ read (given_ of them handed out)
  uint64_t offset_ = 0;     // input offset of data_[0]
  bool at_end_ = false;     // the input has no more bytes
  bool whole_lines_;        // blocks end with a line break, not any white space
};

}  // namespace meridox
