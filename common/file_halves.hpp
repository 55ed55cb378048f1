// Reading a large plain file in two halves, one on each core.
//
// The cut lies just after a line break, so each half holds whole lines; the
// halves are read with pread, so that two readers can share the open file.
#pragma once

#include <sys/types.h>

#include "common/token_blocks.hpp"

namespace meridox {

// Bytes [next, end) of the open file `fd`; a read error ends the run with
// "cannot read PATH: REASON". `path` must outlive the reader.
TokenBlocks::Fill file_range(const char* path, int fd, off_t next, off_t end);

// Where a second reader can start in a large plain file (of split_floor()
// bytes or more): just after the first line break from the middle on; 0 when
// the file is better read whole (small, compressed, or no line break).
off_t second_half_start(int fd, off_t size);

}  // namespace meridox
