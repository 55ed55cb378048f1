/*
 * Scans tokens and lines in place over one buffer. next_token() and next_line() advance pos_ and,
 * on running out at end_, call refill(), which slides the unfinished piece to the front and reads
 * more from source_. The views they give point into buffer_, so a later read may move or overwrite
 * the text. attach() resets the shared positions and line counters, and open() builds on it.
 */
#include "common/text_input.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace meridox {

namespace {
constexpr std::size_t kBlock = std::size_t{1} << 20;  // bytes read per call, once grown
// The buffer starts small and doubles on each read until kBlock / 2 bytes
// are free, so a small file costs no megabyte of cleared memory. The fuzz
// build starts at a few bytes, so that even small inputs cross many refills.
#ifdef MERIDOX_FUZZ_SMALL_BLOCKS
constexpr std::size_t kFirstBlock = 8;
#else
constexpr std::size_t kFirstBlock = std::size_t{1} << 12;
#endif
}

// Tokens are views into the caller's text, which must outlive them. From "a  bc" the first call
// gives "a" and leaves "  bc".
bool Tokens::next(std::string_view& token) {
  std::size_t i = 0;
  while (i < text_.size() && is_space(text_[i])) ++i;
  if (i == text_.size()) {
    text_ = {};
    return false;
  }
  std::size_t j = i;
  while (j < text_.size() && !is_space(text_[j])) ++j;
  token = text_.substr(i, j - i);
  text_.remove_prefix(j);
  return true;
}

TextInput::~TextInput() {
  if (owned_ && file_ != nullptr) std::fclose(file_);
}

std::FILE* open_text_file(const std::string& path, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (f == nullptr) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat info;
  if (fstat(fileno(f), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(f);
    error = std::strerror(EISDIR);
    return nullptr;
  }
  return f;
}

bool is_regular_file(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The kind is checked first, since merely opening a pipe could block.
bool open_to_read_again(TextInput& in, const std::string& path) {
  return is_regular_file(path) && in.open(path);
}

bool TextInput::open(const std::string& path) {
  std::FILE* f = open_text_file(path, error_);
  if (f == nullptr) return false;
  attach(f, path);
  // Set after attach(), which clears it for streams the caller owns.
  owned_ = true;
  return true;
}

void TextInput::attach(std::FILE* stream, std::string name) {
  file_ = stream;
  source_.reset(stream, std::move(name));
  owned_ = false;
  buffer_.assign(kFirstBlock, '\0');
  pos_ = end_ = 0;
  at_eof_ = false;
  line_ = 1;
  token_line_ = 0;
}

// `keep` must not exceed pos_. With keep 100 and pos_ and end_ both 150, 50 bytes move to the
// front, pos_ and end_ become 50 and keep becomes 0, so the caller's start index still marks the
// same byte.
bool TextInput::refill(std::size_t& keep) {
  if (at_eof_ || file_ == nullptr) return false;
  std::size_t kept = end_ - keep;
  if (keep > 0) std::memmove(buffer_.data(), buffer_.data() + keep, kept);
  pos_ -= keep;
  end_ = kept;
  keep = 0;
  // Growth also leaves room behind a long kept piece; a read into no space would return 0 and pass
  // for the end of the input.
  if (buffer_.size() - end_ < kBlock / 2) buffer_.resize(buffer_.size() * 2);
  std::size_t got = source_.read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) {
    at_eof_ = true;
    return false;
  }
  end_ += got;
  return true;
}

bool TextInput::next_token(std::string_view& token) {
  for (;;) {
    const char* b = buffer_.data();
    while (pos_ < end_ && is_space(b[pos_])) {
      if (b[pos_] == '\n') ++line_;
      ++pos_;
    }
    if (pos_ < end_) break;
    std::size_t keep = pos_;
    if (!refill(keep)) return false;
  }
  std::size_t start = pos_;
  for (;;) {
    // Fetched again on each pass, because refill() may have reallocated the buffer.
    const char* b = buffer_.data();
    while (pos_ < end_ && !is_space(b[pos_])) ++pos_;
    if (pos_ < end_) break;
    if (!refill(start)) break;  // the token ends with the input
  }
  token = std::string_view(buffer_.data() + start, pos_ - start);
  token_line_ = line_;
  return true;
}

bool TextInput::next_line(std::string_view& line) {
  std::size_t start = pos_;
  for (;;) {
    const char* b = buffer_.data();
    const void* nl = std::memchr(b + pos_, '\n', end_ - pos_);
    if (nl != nullptr) {
      pos_ = static_cast<std::size_t>(static_cast<const char*>(nl) - b) + 1;
      break;
    }
    pos_ = end_;
    if (!refill(start)) break;
  }
  // A blank line still advances pos_ past its newline, so no progress means that no bytes are
  // left.
  if (pos_ == start) return false;
  line = std::string_view(buffer_.data() + start, pos_ - start);
  token_line_ = line_;
  if (line.back() == '\n') ++line_;
  return true;
}

}  // namespace meridox
