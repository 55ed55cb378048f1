#include "alignment/conserved_edges.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Positions of each protein of network a in side_a, ascending.
std::vector<IdList> positions_in_a(const AlignedNetworks& aligned) {
  const IdList& side_a = aligned.side_a;
  std::vector<IdList> at(static_cast<std::size_t>(aligned.a.get_num_nodes()));
  for (std::size_t k = 0; k < side_a.size(); ++k) {
    if (static_cast<std::size_t>(side_a[k]) >= at.size()) at.resize(side_a[k] + 1);
    at[side_a[k]].push_back(static_cast<int32_t>(k));
  }
  return at;
}

}  // namespace

void write_conserved_edges(ResultFile& out, const AlignedNetworks& aligned) {
  // The earlier pairs j < i whose A protein interacts with side_a[i] are
  // found through side_a[i]'s neighbours instead of by testing every pair.
  const IdList& side_a = aligned.side_a;
  const IdList& side_b = aligned.side_b;
  const std::vector<IdList> at = positions_in_a(aligned);
  IdList earlier;
  for (std::size_t i = 1; i < side_a.size(); ++i) {
    earlier.clear();
    for (int32_t n : aligned.a.neighbours(side_a[i])) {
      if (static_cast<std::size_t>(n) >= at.size()) continue;
      for (int32_t j : at[n]) {
        if (static_cast<std::size_t>(j) >= i) break;
        if (aligned.b.IsNeighbour(side_b[i], side_b[j]) >= 0) earlier.push_back(j);
      }
    }
    std::sort(earlier.begin(), earlier.end());
    for (int32_t j : earlier) {
      out.check(std::fprintf(out.stream(), "%s_%s\t%s_%s\n", aligned.names_a.GetLabel(side_a[i]),
                             aligned.names_b.GetLabel(side_b[i]), aligned.names_a.GetLabel(side_a[j]),
                             aligned.names_b.GetLabel(side_b[j])));
    }
  }
}
