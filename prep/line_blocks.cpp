#include "prep/line_blocks.hpp"

#include <unistd.h>

#include <cstring>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"

namespace meridox::prep {

LineBlocks::LineBlocks(const std::string& path) {
  std::string reason;
  file_ = open_text_file(path, reason);
  if (file_ == nullptr) fail_to_open(path, reason);
  unsigned char magic[2] = {0, 0};
  const bool compressed =
      pread(fileno(file_), magic, 2, 0) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
  TokenBlocks::Fill fill;
  if (compressed) {
    ahead_ = std::make_unique<ReadAhead>(file_, path);
    fill = [this](char* dst, std::size_t size) { return ahead_->read(dst, size); };
  } else {
    source_.reset(file_, path);
    fill = [this](char* dst, std::size_t size) { return source_.read(dst, size); };
  }
  blocks_ = std::make_unique<TokenBlocks>(std::move(fill), std::size_t{1} << 20, true);
}

LineBlocks::~LineBlocks() {
  blocks_.reset();
  ahead_.reset();
  std::fclose(file_);
}

bool LineBlocks::next_block() { return blocks_->next(next_, end_); }

bool LineBlocks::next_line(std::string_view& line) {
  if (next_ >= end_) return false;
  const auto left = static_cast<std::size_t>(end_ - next_);
  const void* nl = std::memchr(next_, '\n', left);
  const std::size_t length = nl != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nl) - next_) : left;
  line = std::string_view(next_, length);
  next_ += length + (nl != nullptr ? 1 : 0);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++line_;
  return true;
}

}  // namespace meridox::prep
