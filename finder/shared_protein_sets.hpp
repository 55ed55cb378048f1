// Relating maximal cliques through the sets of proteins they share.
//
// Two distinct maximal cliques that share o >= 2 proteins must be joined in
// the threshold forests up to o. Rather than meeting every such pair, the
// cliques are grouped by what they share: a set of proteins held by two or
// more cliques, with its family (the cliques holding it). Only closed sets
// matter, those that no further protein of every clique of the family
// extends, because the proteins that two cliques share always form one. The
// closed sets form a tree: a child adds one protein q, later than the
// protein that made its parent, takes the closure, and is kept only if the
// closure adds no protein before q (otherwise the same set is reached
// elsewhere in the tree). Each closed set's family is joined at the size of
// the set; a branch whose family is already joined at every threshold it
// could reach is skipped, and a small family is compared pair by pair.
//
// Large cliques that share many proteins make very many sets. A family
// whose pairs share much, or whose sets below take too long, is walked
// instead: for each clique, every later clique of the family holding one of
// its proteins is met and what they share is counted (see SharedSetTuning).
//
// Work units (-t counts them): one per protein read from a family's cliques
// and per clique checked for being joined already, charged to the protein
// that made the set; one per pair compared, charged to the same; one per
// clique met while walking, charged to the protein it was met through. The
// first family (all cliques) costs each protein 2 units per clique holding
// it. A cut protein makes no further sets, is walked through no more and
// counts for nothing in what two cliques share, so links can be left out
// but never invented.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/clique_list.hpp"
#include "finder/protein_budget.hpp"
#include "finder/threshold_forests.hpp"

namespace finder {

// How the work is shared between the tree of sets and walking a family
// (meeting, for each clique, every later clique that holds one of its
// proteins, once per such protein). The results never depend on it; the
// work done, and so where -t cuts, does.
struct SharedSetTuning {
  // A family of at most this many cliques is compared pair by pair: cheaper
  // than splitting it, and it bounds the work on a few large cliques that
  // share many proteins.
  std::size_t pairwise_family = 16;
  // A family whose pairs share this many proteins (beyond the set) on
  // average is walked at once: large cliques sharing much make many sets.
  double walk_ratio = 4;
  // The sets below a family may take this many times the work of walking
  // it; past that, the family is walked instead. So relating all the
  // cliques costs at most about three times walking them all, and usually
  // far less.
  double tree_allowance = 1;
};

struct SharedSetCounts {
  std::size_t sets = 0;  // shared sets visited
  uint64_t work = 0;     // units of work spent relating the cliques
};

// Joins in `forests` every two cliques (numbered largest first, all distinct
// maximal cliques of 3 or more proteins below `protein_count`) at the number
// of proteins they share, when it is 2 or more.
SharedSetCounts link_shared_sets(const CliqueList& cliques, int32_t protein_count,
                             ThresholdForests& forests, ProteinBudget& budget,
                             const SharedSetTuning& tuning = {});

}  // namespace finder
