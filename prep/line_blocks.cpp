#include "prep/line_blocks.hpp"

#include <cstring>

namespace meridox::prep {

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
