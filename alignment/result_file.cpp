/*
 * Writes a result through a temporary file that commit() renames into place. A non-null stream_
 * means the temporary file still needs closing and removing; commit() and fail() clear it, which
 * leaves the destructor nothing to do.
 */
#include "alignment/result_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/diagnostics.hpp"

ResultFile::ResultFile(const char* name)
    : name_(name), temp_(std::string(name) + ".tmp." + std::to_string(getpid())) {
  int fd = open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    meridox::fail("cannot write " + name_ + ": " + std::strerror(errno));
  }
  stream_ = fdopen(fd, "w");
  if (stream_ == nullptr) {
    int error = errno;
    close(fd);
    fail(std::strerror(error));
  }
}

ResultFile::~ResultFile() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    std::remove(temp_.c_str());
  }
}

void ResultFile::fail(const std::string& reason) {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  std::remove(temp_.c_str());
  meridox::fail("cannot write " + name_ + ": " + reason);
}

void ResultFile::fail_with_errno() {
  int error = errno;
  fail(error != 0 ? std::strerror(error) : "write error");
}

void ResultFile::commit() {
  // Cleared so that an earlier write error remembered by ferror() is not reported with an
  // unrelated errno.
  errno = 0;
  if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) fail_with_errno();
  std::FILE* stream = stream_;
  // Cleared before closing: fclose() ends the stream even when it fails, and fail() would close it
  // again.
  stream_ = nullptr;
  errno = 0;
  if (std::fclose(stream) != 0) fail_with_errno();
  if (std::rename(temp_.c_str(), name_.c_str()) != 0) fail_with_errno();
}
