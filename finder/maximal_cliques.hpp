// Maximal cliques of a network: Bron–Kerbosch with pivoting, started once per
// protein in degeneracy order, so that each maximal clique is found exactly
// once (from its member that comes first in that order) and every search works
// on a candidate set no larger than the network's degeneracy.
#pragma once

#include <cstdint>
#include <vector>

#include "finder/clique_list.hpp"
#include "finder/network_graph.hpp"

namespace finder {

struct CliqueSearchResult {
  CliqueList cliques;                 // maximal cliques of at least the minimum size
  std::vector<int32_t> cut_proteins;  // proteins whose search hit the time cap, ascending
};

// An order in which no protein has more neighbours after it than the
// network's degeneracy (the largest k whose k-core is not empty).
std::vector<int32_t> degeneracy_order(const Graph& graph);

// All maximal cliques of `min_size` proteins or more, each with its members
// ascending. `time_cap_seconds` bounds the search started from any one protein
// (0 or less: no bound); a search that reaches it stops, keeps the cliques it
// found and names its protein in `cut_proteins`.
CliqueSearchResult find_maximal_cliques(const Graph& graph, int32_t min_size,
                                        double time_cap_seconds);

}  // namespace finder
