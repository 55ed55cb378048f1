#include "prep/line_blocks.hpp"

#include <algorithm>
#include <cstdint>

#include "prep/fields.hpp"

namespace meridox::prep {

bool LineBlocks::next_line(std::string_view& line) {
  if (next_ >= end_) return false;
  // Look for the line break 16 bytes at a time: the block is followed by
  // TokenBlocks::kPadding readable bytes, which may hold anything, so a
  // line break found past the block's end ends the line at the block's end.
  const char* nl = end_;
  for (const char* p = next_; p < end_; p += 16) {
    if (const uint32_t bits = detail::separator_bits(p, '\n')) {
      nl = std::min(end_, p + __builtin_ctz(bits));
      break;
    }
  }
  line = std::string_view(next_, static_cast<std::size_t>(nl - next_));
  next_ = nl + (nl < end_ ? 1 : 0);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  ++line_;
  return true;
}

}  // namespace meridox::prep
