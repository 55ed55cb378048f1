/*
 * Stores the links as one flat array grouped by protein, and sums a protein's links per class by
 * walking its slice of that array.
 */
#include "multi/link_index.hpp"

#include <algorithm>

namespace meridox::multi {

// A counting sort: link ends are counted one slot ahead, so running sums turn counts into starts.
// Three proteins with links 0-1 and 0-2 count 0, 2, 1, 1 and sum to 0, 2, 3, 4.
LinkIndex::LinkIndex(int32_t proteins, const std::vector<Link>& links) : at(proteins + 1, 0) {
  for (const Link& l : links) {
    ++at[l.u + 1];
    ++at[l.v + 1];
  }
  for (int32_t p = 0; p < proteins; ++p) at[p + 1] += at[p];
  entry.resize(at.back());
  // Write positions move in a copy, since `at` must keep the starts.
  std::vector<int64_t> fill(at.begin(), at.end() - 1);
  for (int32_t k = 0; k < static_cast<int32_t>(links.size()); ++k) {
    entry[fill[links[k].u]++] = {links[k].v, k};
    entry[fill[links[k].v]++] = {links[k].u, k};
  }
  for (int32_t p = 0; p < proteins; ++p) {
    std::sort(entry.begin() + at[p], entry.begin() + at[p + 1]);
  }
}

const ClassReach* Reach::find(int32_t label) const {
  for (const ClassReach& c : classes) {
    if (c.label == label) return &c;
  }
  return nullptr;
}

// Sized by the number of proteins, so every label must be below that number.
std::vector<std::vector<int32_t>> members_by_label(const std::vector<int32_t>& label) {
  std::vector<std::vector<int32_t>> members(label.size());
  for (std::size_t p = 0; p < label.size(); ++p) {
    if (label[p] >= 0) members[label[p]].push_back(static_cast<int32_t>(p));
  }
  return members;
}

void reach_of(int32_t p, const std::vector<int32_t>& label, const LinkIndex& index,
              const std::vector<double>& score, Reach& reach) {
  // Clearing lets a caller reuse one Reach for many proteins.
  reach.classes.clear();
  for (int64_t e = index.at[p]; e < index.at[p + 1]; ++e) {
    const auto [q, link] = index.entry[e];
    if (label[q] < 0) continue;
    auto it = std::find_if(reach.classes.begin(), reach.classes.end(),
                           [&](const ClassReach& c) { return c.label == label[q]; });
    if (it == reach.classes.end()) {
      reach.classes.push_back({label[q], 0, 0.0});
      it = reach.classes.end() - 1;
    }
    ++it->links;
    it->sum += score[link];
  }
}

}  // namespace meridox::multi
