// The input files of a converter, read line by line into parts.
//
// A large plain file is read in two halves on two threads, each into a part
// of its own (common/parted_input.hpp); the second is appended to the first
// once both are read, so the result is the one of a single reading from
// start to end. A compressed regular file is decoded on a second thread
// while this one converts. A malformed line ends the run with "FILE:LINE: ..." before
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

#include <string>
#include <utility>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/parted_input.hpp"
#include "prep/decoders.hpp"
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

// Reads every file in turn into `whole` ("-" is standard input; any input
// may be compressed, see prep/decoders.hpp); `new_part()` gives an empty
// part for the second half of a large plain file, which may keep what it
// reads in any form that its append() takes in.
template <typename Part, typename NewPart>
void read_inputs(const std::vector<std::string>& files, Part& whole, NewPart&& new_part) {
  for (const std::string& path : files) {
    PartedInput input(path, make_decoder, true);
    if (input.cut() > 0) {
      Part later = new_part();
      Part* parts[2] = {&whole, &later};
      PartEnd ends[2];
      input.read_halves([&](int half, TokenBlocks::Fill fill, off_t bytes) {
        LineBlocks in(std::move(fill));
        // The first part takes in the second one's lines too: it expects the whole file's.
        ends[half] = read_part(in, *parts[half], half == 0 ? input.size() : bytes);
      });
      if (ends[0].error_line > 0) fail_at(input.name(), ends[0].error_line, ends[0].error);
      if (ends[1].error_line > 0) fail_at(input.name(), ends[0].lines + ends[1].error_line, ends[1].error);
      whole.append(later);
      continue;
    }
    PartEnd end;
    input.read_whole(0, [&](TokenBlocks::Fill fill) {
      LineBlocks in(std::move(fill));
      end = read_part(in, whole, input.plain() ? input.size() : 0);
    });
    if (end.error_line > 0) fail_at(input.name(), end.error_line, end.error);
  }
}

}  // namespace meridox::prep
