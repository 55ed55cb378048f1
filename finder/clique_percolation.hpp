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
#include "finder/shared_protein_sets.hpp"

namespace finder {

// The communities for one k: each a list of protein ids, ascending; larger
// communities first, equal sizes in ascending order of their member lists.
using Communities = std::vector<std::vector<int32_t>>;

struct PercolationStats {
  std::size_t shared_sets = 0;   // sets of proteins shared by two or more cliques, visited
  uint64_t relating_work = 0;    // units of work spent relating the cliques
  int32_t largest_clique = 0;    // size of the largest clique (0 when none has 3 proteins)
};

// Calls `on_level(k, communities)` for k from the largest clique size down to
// 3. Cliques of fewer than 3 proteins are ignored; the cliques must be
// distinct maximal cliques of one network with proteins below `protein_count`.
// Relating the cliques is charged to the proteins they share (see
// shared_protein_sets.hpp); once a protein is cut, overlaps through it may go
// uncounted, so communities may come out split but never wrongly merged (the
// run is incomplete anyway).
// `tuning` changes only the work done (and so where -t cuts), never the result.
PercolationStats percolate(CliqueList cliques, int32_t protein_count, ProteinBudget& budget,
                           const std::function<void(int32_t, const Communities&)>& on_level,
                           const SharedSetTuning& tuning = {});

}  // namespace finder
