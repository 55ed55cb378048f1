// An input file read in parts, for the readers that scan large inputs on
// both cores (meridox's score reader, meridox-prep's converters).
//
// A large plain regular file is read in two halves on two threads: the cut
// lies just after a line break from the middle on (common/file_halves.hpp),
// at a fixed place that depends on the file alone, never on timing. Any
// other input is read whole: a plain regular file by pread, a compressed one
// decoded on a second thread ahead of the reader (common/read_ahead.hpp)
// when it is large enough to gain by it, anything else (a pipe, a small
// compressed file) as a stream (common/byte_source.hpp).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "common/byte_source.hpp"
#include "common/compression.hpp"
#include "common/read_ahead.hpp"
#include "common/split_work.hpp"
#include "common/token_blocks.hpp"

namespace meridox {

class PartedInput {
 public:
  // Opens `path`, or standard input for "-" when `dash_reads_stdin`; ends
  // the run with "cannot open PATH: REASON" when it cannot. Compressed data
  // other than gzip goes to `decoders` (none: refused as ByteSource does).
  explicit PartedInput(const std::string& path, DecoderMaker decoders = nullptr,
                       bool dash_reads_stdin = false);
  ~PartedInput();
  PartedInput(const PartedInput&) = delete;
  PartedInput& operator=(const PartedInput&) = delete;

  // The name of the input in messages: its path, or "standard input".
  const std::string& name() const { return name_; }
  bool regular() const { return regular_; }
  // The file's size in bytes (of a regular file; 0 otherwise).
  off_t size() const { return size_; }
  // Whether the input is a regular file of plain text (read by pread).
  bool plain() const { return regular_ && compression_ == Compression::none; }
  // Where the second half begins; 0 when the input is read whole.
  off_t cut() const { return cut_; }

  // Calls read(half, fill, bytes) for half 0, the bytes [0, cut()), on this
  // thread and for half 1, [cut(), size()), on a second one; `bytes` is the
  // size of the half. Needs cut() > 0.
  template <typename ReadHalf>
  void read_halves(ReadHalf&& read) const {
    const off_t bounds[3] = {0, cut_, size_};
    on_two_cores(true, [&](int half) {
      read(half, range(bounds[half], bounds[half + 1]), bounds[half + 1] - bounds[half]);
    });
  }

  // Calls read(fill) with the text of the whole input. A compressed regular
  // file of `ahead_from` bytes or more is decoded on a second thread.
  template <typename ReadWhole>
  void read_whole(int64_t ahead_from, ReadWhole&& read) {
    if (plain()) {
      read(range(0, size_));
    } else if (regular_ && size_ >= ahead_from) {
      ReadAhead ahead(file_, name_, decoders_);
      read(TokenBlocks::Fill([&](char* dst, std::size_t size) { return ahead.read(dst, size); }));
    } else {
      ByteSource source;
      source.reset(file_, name_, decoders_);
      read(TokenBlocks::Fill([&](char* dst, std::size_t size) { return source.read(dst, size); }));
    }
  }

 private:
  TokenBlocks::Fill range(off_t first, off_t last) const;

  std::string name_;                  // the input's name in messages
  std::FILE* file_ = nullptr;         // the open input
  bool owned_ = false;                // closed here (not standard input)
  bool regular_ = false;              // a regular file
  off_t size_ = 0;                    // its size
  Compression compression_ = Compression::none;
  off_t cut_ = 0;                     // start of the second half; 0: read whole
  DecoderMaker decoders_ = nullptr;   // decoders beyond gzip
};

}  // namespace meridox
