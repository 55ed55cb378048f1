/*
 * Creates a temporary file, hands out its stream, and moves it over the final name by a rename.
 * Callers go through open(), write(), finish() and commit() in that order; failed() records a
 * reason and yields false, and discard() undoes whatever stage was reached. The members temp_,
 * stream_ and signal_slot_ together say what is left to undo.
 */
#include "common/staged_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/removal_on_signal.hpp"

namespace meridox {

StagedFile::~StagedFile() { discard(); }

bool StagedFile::failed(int error_number) {
  error_ = error_number != 0 ? std::strerror(error_number) : "write error";
  return false;
}

bool StagedFile::open(const std::string& name, bool hidden) {
  discard();
  name_ = name;
  temp_ = name + ".tmp." + std::to_string(getpid());
  if (hidden) {
    const std::size_t slash = name.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    // With "out/pairs.txt" and process 42 the dot goes in at index 4, giving
    // "out/.pairs.txt.tmp.42".
    temp_.insert(base, ".");
  }
  // Registered before the file exists, so that a signal arriving just after its creation still
  // finds the name.
  signal_slot_ = remove_on_signal(temp_);
  int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    int error_number = errno;
    keep_on_signal(signal_slot_);
    signal_slot_ = -1;
    temp_.clear();
    return failed(error_number);
  }
  stream_ = fdopen(fd, "w");
  if (stream_ == nullptr) {
    int error_number = errno;
    close(fd);
    discard();
    return failed(error_number);
  }
  return true;
}

bool StagedFile::write(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stream_) == text.size()) return true;
  return failed(errno);
}

bool StagedFile::finish() {
  errno = 0;
  if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) return failed(errno);
  std::FILE* stream = stream_;
  // Cleared before fclose, which ends the stream even when it fails; discard() would otherwise
  // close it twice.
  stream_ = nullptr;
  errno = 0;
  if (std::fclose(stream) != 0) return failed(errno);
  return true;
}

bool StagedFile::commit() {
  if (std::rename(temp_.c_str(), name_.c_str()) != 0) return failed(errno);
  keep_on_signal(signal_slot_);
  signal_slot_ = -1;
  temp_.clear();
  return true;
}

void StagedFile::discard() {
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (!temp_.empty()) std::remove(temp_.c_str());
  keep_on_signal(signal_slot_);
  signal_slot_ = -1;
  temp_.clear();
}

bool can_stage(const std::string& name, std::string& error) {
  struct stat st {};
  if (stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = std::strerror(EISDIR);
    return false;
  }
  // The probe's destructor removes the file it made, on either return.
  StagedFile probe;
  if (!probe.open(name, true)) {
    error = probe.error();
    return false;
  }
  return true;
}

}  // namespace meridox
