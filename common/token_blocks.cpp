#include "common/token_blocks.hpp"

#include <cstring>
#include <utility>

#include "common/text_input.hpp"

namespace meridox {

TokenBlocks::TokenBlocks(Fill fill, std::size_t block, bool whole_lines)
    : fill_(std::move(fill)), block_(block), whole_lines_(whole_lines) {}

bool TokenBlocks::next(const char*& begin, const char*& end) {
  // Move the tail that the last block left (a token cut by the read) to the front.
  const std::size_t tail = held_ - given_;
  if (given_ > 0) {
    std::memmove(data_.data(), data_.data() + given_, tail);
    offset_ += given_;
  }
  held_ = tail;
  given_ = 0;
  for (;;) {
    if (!at_end_) {
      if (data_.size() < held_ + block_ + 1 + kPadding) data_.resize(held_ + block_ + 1 + kPadding);
      const std::size_t got = fill_(data_.data() + held_, block_);
      if (got == 0) at_end_ = true;
      held_ += got;
    }
    if (at_end_) {
      given_ = held_;
    } else {
      std::size_t cut = held_;
      if (whole_lines_) {
        while (cut > 0 && data_[cut - 1] != '\n') --cut;
      } else {
        while (cut > 0 && !is_space(data_[cut - 1])) --cut;
      }
      given_ = cut;
    }
    if (given_ > 0 || held_ == 0) break;
    // One token fills all that was read: read on.
  }
  if (given_ == 0) return false;
  if (at_end_) data_[given_] = ' ';
  begin = data_.data();
  end = begin + given_;
  return true;
}

}  // namespace meridox
