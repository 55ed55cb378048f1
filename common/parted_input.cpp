/*
 * Opens the input once and settles at construction how the header's read_halves() and read_whole()
 * will treat it. Anything but a regular file keeps size and cut at 0 and is read as a stream.
 */
#include "common/parted_input.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "common/diagnostics.hpp"
#include "common/file_halves.hpp"
#include "common/text_input.hpp"

namespace meridox {

PartedInput::PartedInput(const std::string& path, DecoderMaker decoders, bool dash_reads_stdin)
    : name_(path), decoders_(decoders) {
  if (dash_reads_stdin && path == "-") {
    name_ = "standard input";
    file_ = stdin;
  } else {
    std::string reason;
    file_ = open_text_file(path, reason);
    if (file_ == nullptr) fail_to_open(path, reason);
    owned_ = true;
  }
  const int fd = fileno(file_);
  struct stat st {};
  if (fstat(fd, &st) != 0) fail_to_open(name_, std::strerror(errno));
  regular_ = S_ISREG(st.st_mode);
  if (!regular_) return;
  size_ = st.st_size;
  compression_ = file_compression(fd);
  cut_ = second_half_start(fd, size_);
}

PartedInput::~PartedInput() {
  if (owned_) std::fclose(file_);
}

// Both halves may read through the one descriptor at once, since pread leaves the file position
// alone.
TokenBlocks::Fill PartedInput::range(off_t first, off_t last) const {
  return file_range(name_.c_str(), fileno(file_), first, last);
}

}  // namespace meridox
