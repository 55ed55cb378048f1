// One union-find forest per overlap threshold t = 2 .. largest - 1, over
// maximal cliques numbered largest first. Forest t joins the cliques that
// share at least t proteins, directly or through a chain; it covers only the
// cliques of more than t proteins, which come first in that numbering.
//
// Invariant: whatever forest t joins, every forest below it joins too, so a
// pair already joined at t is joined at all lower thresholds and adding a
// link can stop there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace finder {

class ThresholdForests {
 public:
  // `covered[t]` = number of cliques of more than t proteins (t < covered.size()).
  explicit ThresholdForests(const std::vector<std::size_t>& covered) : base_(covered.size() + 1, 0) {
    for (std::size_t t = 0; t < covered.size(); ++t)
      base_[t + 1] = base_[t] + (t >= 2 ? covered[t] : 0);
    parent_.resize(base_.back());
    for (std::size_t t = 2; t < covered.size(); ++t)
      std::iota(parent_.begin() + base_[t], parent_.begin() + base_[t + 1], int32_t{0});
  }

  // The root of clique c in forest t (c must have more than t proteins).
  int32_t find(int32_t t, int32_t c) {
    int32_t* parent = parent_.data() + base_[t];
    while (parent[c] != c) {
      parent[c] = parent[parent[c]];
      c = parent[c];
    }
    return c;
  }

  bool joined(int32_t t, int32_t a, int32_t b) { return find(t, a) == find(t, b); }

  // Links cliques a and b at every threshold from `overlap` down to 2.
  void link(int32_t overlap, int32_t a, int32_t b) {
    for (int32_t t = overlap; t >= 2; --t) {
      int32_t ra = find(t, a), rb = find(t, b);
      if (ra == rb) return;
      int32_t* parent = parent_.data() + base_[t];
      if (ra < rb) parent[rb] = ra; else parent[ra] = rb;
    }
  }

 private:
  std::vector<std::size_t> base_;  // forest t: parent_[base_[t], base_[t+1])
  std::vector<int32_t> parent_;    // parent links of every forest
};

}  // namespace finder
