/*
 * Gives two readers their own line-aligned parts of one open file: a search from the middle finds
 * the cut, and a reader bounded to a byte range stops there.
 */
#include "common/file_halves.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "common/compression.hpp"
#include "common/diagnostics.hpp"
#include "common/split_work.hpp"

namespace meridox {

TokenBlocks::Fill file_range(const char* path, int fd, off_t next, off_t end) {
  return [path, fd, next, end](char* dst, std::size_t size) mutable -> std::size_t {
    const off_t left = end - next;
    if (left <= 0) return 0;
    const ssize_t got = pread(fd, dst, static_cast<std::size_t>(std::min<off_t>(left, static_cast<off_t>(size))), next);
    if (got < 0) fail("cannot read " + std::string(path) + ": " + std::strerror(errno));
    next += got;
    return static_cast<std::size_t>(got);
  };
}

off_t second_half_start(int fd, off_t size) {
  if (size < split_floor() || file_compression(fd) != Compression::none) return 0;
  char block[4096];
  for (off_t at = size / 2; at < size;) {
    const ssize_t got = pread(fd, block, sizeof block, at);
    if (got <= 0) return 0;
    if (const void* nl = std::memchr(block, '\n', static_cast<std::size_t>(got))) {
      // The second half begins one byte past the break: found at index 9 of a block read from
      // offset 5000, cut is 5010. A break that is the file's last byte would leave that half
      // empty, so the answer is 0.
      const off_t cut = at + (static_cast<const char*>(nl) - block) + 1;
      return cut < size ? cut : 0;
    }
    at += got;
  }
  return 0;
}

}  // namespace meridox
