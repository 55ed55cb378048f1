// Maximal cliques of a network: Bron–Kerbosch with pivoting, started once per
// protein in degeneracy order, so that each maximal clique is found exactly
// once (from its member that comes first in that order) and every search works
// on a candidate set no larger than the network's degeneracy.
#pragma once

#include <cstdint>
#include <vector>

#include "finder/clique_list.hpp"
#include "finder/network_graph.hpp"
#include "finder/protein_budget.hpp"

namespace finder {

// An order in which no protein has more neighbours after it than the
// network's degeneracy (the largest k whose k-core is not empty).
std::vector<int32_t> degeneracy_order(const Graph& graph);

// All maximal cliques of `min_size` proteins or more, each with its members
// ascending. The search started from each protein is charged to its account
// in `budget`; a search that runs out of time stops, keeps the cliques it
// found and cuts its protein.
CliqueList find_maximal_cliques(const Graph& graph, int32_t min_size, ProteinBudget& budget);

}  // namespace finder
