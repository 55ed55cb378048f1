// A list of cliques, each a set of protein ids, stored one after the other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace finder {

class CliqueList {
 public:
  // Number of cliques.
  std::size_t count() const { return offsets_.size() - 1; }
  // Number of proteins of clique `c`.
  int32_t size(std::size_t c) const { return static_cast<int32_t>(offsets_[c + 1] - offsets_[c]); }
  // Proteins of clique `c`, ascending.
  const int32_t* begin(std::size_t c) const { return members_.data() + offsets_[c]; }
  const int32_t* end(std::size_t c) const { return members_.data() + offsets_[c + 1]; }
  // Appends a clique whose proteins are given ascending.
  void add(const int32_t* first, const int32_t* last) {
    members_.insert(members_.end(), first, last);
    offsets_.push_back(members_.size());
  }

 private:
  std::vector<std::size_t> offsets_{0};  // clique c: members_[offsets_[c], offsets_[c+1])
  std::vector<int32_t> members_;         // proteins of every clique, one clique after the other
};

}  // namespace finder
