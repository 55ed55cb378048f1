// k-clique communities for every k at once, from the maximal cliques.
//
// Two k-cliques are adjacent when they share k - 1 proteins; a k-clique
// community is the union of a connected set of adjacent k-cliques. Every
// k-clique lies in a maximal clique of k or more proteins, the k-cliques of one
// maximal clique are all connected, and two different maximal cliques sharing
// o proteins hold adjacent k-cliques exactly when k <= o + 1. So the
// communities for k are the connected components of the maximal cliques of k
// or more proteins, linked when they share at least k - 1 proteins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "finder/clique_list.hpp"
#include "finder/protein_budget.hpp"

namespace finder {

// The communities for one k: each a list of protein ids, ascending; larger
// communities first, equal sizes in ascending order of their member lists.
using Communities = std::vector<std::vector<int32_t>>;

struct PercolationStats {
  std::size_t linked_pairs = 0;  // pairs of maximal cliques sharing two or more proteins
  int32_t largest_clique = 0;    // size of the largest clique (0 when none has 3 proteins)
};

// Calls `on_level(k, communities)` for k from the largest clique size down to
// 3. Cliques of fewer than 3 proteins are ignored; the cliques must be
// distinct maximal cliques of one network with proteins below `protein_count`.
// Relating the cliques that hold a protein is charged to that protein; once
// it is cut, overlaps through it are no longer counted, so communities may
// come out split but never wrongly merged (the run is incomplete anyway).
PercolationStats percolate(CliqueList cliques, int32_t protein_count, ProteinBudget& budget,
                           const std::function<void(int32_t, const Communities&)>& on_level);

}  // namespace finder
