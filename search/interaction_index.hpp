// A network as the search reads it: each protein's partners in one flat
// array, self-interactions apart, and a hash set of the interactions for
// constant-time tests.
//
// Invariants: partners(x) is ascending, without x itself and without
// repeats; adjacent(x, y) == adjacent(y, x) == (y in partners(x)) for x != y;
// interactions() counts each distinct interaction once, self-interactions
// included.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "network/interaction_network.hpp"

namespace meridox::search {

class InteractionIndex {
 public:
  explicit InteractionIndex(const CGraph& graph);

  int32_t size() const { return static_cast<int32_t>(self_.size()); }
  std::span<const int32_t> partners(int32_t x) const {
    return {partners_.data() + offset_[x], partners_.data() + offset_[x + 1]};
  }
  int32_t degree(int32_t x) const { return offset_[x + 1] - offset_[x]; }
  // Whether x interacts with itself.
  bool self_interacting(int32_t x) const { return self_[x] != 0; }
  // Whether two different proteins interact.
  bool adjacent(int32_t x, int32_t y) const;
  int64_t interactions() const { return interactions_; }

 private:
  static uint64_t key(int32_t x, int32_t y) {
    return x < y ? (uint64_t(uint32_t(x)) << 32) | uint32_t(y)
                 : (uint64_t(uint32_t(y)) << 32) | uint32_t(x);
  }
  std::size_t slot(uint64_t k) const { return (k * 0x9E3779B97F4A7C15ull) >> shift_; }

  std::vector<int32_t> offset_;    // partners of x: partners_[offset_[x] .. offset_[x + 1])
  std::vector<int32_t> partners_;  // every protein's partners, protein after protein
  std::vector<uint8_t> self_;      // 1 where the protein interacts with itself
  std::vector<uint64_t> table_;    // open-addressing set of interaction keys, kEmpty free
  int shift_ = 63;                 // 64 - log2(table_.size())
  int64_t interactions_ = 0;       // distinct interactions, self-interactions included
  static constexpr uint64_t kEmpty = ~uint64_t{0};
};

}  // namespace meridox::search
