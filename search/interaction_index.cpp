/*
 * Flattens a graph into partner lists in a first pass, then hashes each interaction once in a
 * second. The table comes second because its size depends on the partner count; lookups probe it
 * slot by slot.
 */
#include "search/interaction_index.hpp"

namespace meridox::search {

InteractionIndex::InteractionIndex(const CGraph& graph) {
  const int32_t n = graph.get_num_nodes();
  offset_.assign(n + 1, 0);
  self_.assign(n, 0);
  for (int32_t x = 0; x < n; ++x) {
    for (int32_t y : graph.neighbours(x)) {
      if (y == x) {
        self_[x] = 1;
        ++interactions_;
      } else {
        partners_.push_back(y);
        if (y > x) ++interactions_;
      }
    }
    offset_[x + 1] = static_cast<int32_t>(partners_.size());
  }
  // The table stays at most half full, so a probe always reaches a free slot, even for an empty
  // graph. 40 partner entries need 80 slots, giving capacity 128 and shift 57.
  std::size_t capacity = 16;
  shift_ = 60;
  while (capacity < 2 * partners_.size()) {
    capacity *= 2;
    --shift_;
  }
  table_.assign(capacity, kEmpty);
  for (int32_t x = 0; x < n; ++x) {
    for (int32_t y : partners(x)) {
      if (y < x) continue;
      std::size_t s = slot(key(x, y));
      while (table_[s] != kEmpty) s = (s + 1) & (table_.size() - 1);
      table_[s] = key(x, y);
    }
  }
}

bool InteractionIndex::adjacent(int32_t x, int32_t y) const {
  const uint64_t k = key(x, y);
  for (std::size_t s = slot(k);; s = (s + 1) & (table_.size() - 1)) {
    if (table_[s] == k) return true;
    if (table_[s] == kEmpty) return false;
  }
}

}  // namespace meridox::search
