// Candidate partners across every two species, each link scored.
//
// For species X and Y, y is a candidate partner of x when their sequence
// score is positive, at least `ratio` times the best score of x and at least
// `ratio` times the best score of y: several candidates per protein, not only the
// best. A link's weight is the mean of the two shares (1 for a reciprocal
// best hit), plus `aligned_bonus` when the pairwise alignment pairs x with y,
// plus `topology_weight` times the share of interactions around the link that
// other links of the pair conserve (x' next to x and y' next to y, x'-y' a
// candidate: the number of such x'-y' over the geometric mean of the two
// degrees, at most 1). A pair of the alignment without a sequence score above
// the ratio is a link too, of weight aligned_bonus plus its topology share.
#pragma once

#include <cstdint>
#include <vector>

#include "multi/multi_input.hpp"

namespace meridox::multi {

struct LinkSettings {
  double ratio = 0.5;            // share of each protein's best score a candidate needs
  double aligned_bonus = 1.0;    // added where the pairwise alignment agrees
  double topology_weight = 0.25; // weight of the conserved-interaction share
  bool use_alignments = true;    // false: sequence scores and topology only
};

// One link between proteins of two species (ids across all species, u < v).
struct Link {
  int32_t u = 0, v = 0;
  double weight = 0;
  bool aligned = false;  // the pairwise alignment pairs u with v
  double topology = 0;   // share of interactions around the link that other links conserve
};

// The links of one pair of species, ordered by (u, v).
std::vector<Link> pair_links(const MultiInput& in, const PairInput& pair,
                             const LinkSettings& settings);

// The links of every pair, ordered by (u, v); the pairs are shared between
// `threads` threads, which does not change the result.
std::vector<Link> all_links(const MultiInput& in, const LinkSettings& settings, int threads);

}  // namespace meridox::multi
