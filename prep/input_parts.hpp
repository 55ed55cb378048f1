// The input files of a converter, read line by line into parts.
//
// A large plain file is read in two halves on two threads, each into a part
// of its own; the second is appended to the first once both are read, so the
// result is the one of a single reading from start to end. A gzip-compressed
// file (known by its first bytes) is inflated on a second thread while this
// one converts. A malformed line ends the run with "FILE:LINE: ..." before
// anything is written; when both halves have one, the first half's is told.
//
// A Part provides:
//   bool read(std::string_view line, std::string& error)
//       takes a line (without its line end); false with `error` set when it
//       is malformed. The line's text stays in place until end_block().
//   void end_block()             the lines read so far are about to go
//   void expect_lines(int64_t n) the part will likely read some n lines
//   void append(Part& later)     takes in a part of the input after its own
#pragma once

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/byte_source.hpp"
#include "common/diagnostics.hpp"
#include "common/file_halves.hpp"
#include "common/read_ahead.hpp"
#include "common/text_input.hpp"
#include "prep/line_blocks.hpp"

namespace meridox::prep {

// How the reading of a part ended.
struct PartEnd {
  long lines = 0;       // lines read
  long error_line = 0;  // the malformed line, counted from the part's start; 0 when none
  std::string error;    // what is wrong with it
};

// Reads the lines of `in` into `part`; from the first block and `bytes` (0
// when not known), the part learns how many lines to expect.
template <typename Part>
PartEnd read_part(LineBlocks& in, Part& part, int64_t bytes) {
  PartEnd end;
  bool first_block = true;
  while (in.next_block()) {
    std::string_view line;
    while (in.next_line(line)) {
      if (!part.read(line, end.error)) {
        end.error_line = in.line();
        part.end_block();
        return end;
      }
    }
    if (first_block && bytes > 0 && in.bytes_read() > 0) {
      part.expect_lines(static_cast<int64_t>(static_cast<double>(bytes) / static_cast<double>(in.bytes_read()) *
                                             static_cast<double>(in.line())));
    }
    first_block = false;
    part.end_block();
  }
  end.lines = in.line();
  return end;
}

// Reads every file in turn into `whole`; `new_part()` gives an empty part
// for the second half of a large plain file, which may keep what it reads
// in any form that its append() takes in.
template <typename Part, typename NewPart>
void read_inputs(const std::vector<std::string>& files, Part& whole, NewPart&& new_part) {
  for (const std::string& path : files) {
    std::string reason;
    std::FILE* file = open_text_file(path, reason);
    if (file == nullptr) fail_to_open(path, reason);
    const int fd = fileno(file);
    struct stat st {};
    if (fstat(fd, &st) != 0) fail_to_open(path, std::strerror(errno));
    const bool regular = S_ISREG(st.st_mode);
    const off_t cut = regular ? second_half_start(fd, st.st_size) : 0;
    if (cut > 0) {
      Part later = new_part();
      PartEnd ends[2];
      std::thread second([&] {
        LineBlocks in(file_range(path.c_str(), fd, cut, st.st_size));
        ends[1] = read_part(in, later, st.st_size - cut);
      });
      {
        LineBlocks in(file_range(path.c_str(), fd, 0, cut));
        // The first part takes in the second one's lines too: it expects the whole file's.
        ends[0] = read_part(in, whole, st.st_size);
      }
      second.join();
      std::fclose(file);
      if (ends[0].error_line > 0) fail_at(path, ends[0].error_line, ends[0].error);
      if (ends[1].error_line > 0) fail_at(path, ends[0].lines + ends[1].error_line, ends[1].error);
      whole.append(later);
      continue;
    }
    PartEnd end;
    if (regular && gzip_file(fd)) {
      ReadAhead ahead(file, path);
      LineBlocks in([&](char* dst, std::size_t size) { return ahead.read(dst, size); });
      end = read_part(in, whole, 0);
    } else if (regular) {
      LineBlocks in(file_range(path.c_str(), fd, 0, st.st_size));
      end = read_part(in, whole, st.st_size);
    } else {
      ByteSource source;
      source.reset(file, path);
      LineBlocks in([&](char* dst, std::size_t size) { return source.read(dst, size); });
      end = read_part(in, whole, 0);
    }
    std::fclose(file);
    if (end.error_line > 0) fail_at(path, end.error_line, end.error);
  }
}

}  // namespace meridox::prep
