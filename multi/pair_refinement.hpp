// Each pair's alignment improved by the local search of meridox-refine
// before the links are scored.
//
// For species X and Y, the search starts from the pair's alignment (all its
// pairs) and raises S3 + beta * sequence share, as meridox-refine does at its
// defaults (search/search_defaults.hpp), with `moves_per_protein` moves per
// chain and per protein of the two networks. The pairs it ends with that have
// a sequence score replace the pair's alignment. The pairs go one after
// another, each search on `threads` threads; the result depends on the
// inputs and these settings only.
#pragma once

#include <cstdint>

#include "multi/multi_input.hpp"
#include "search/search_defaults.hpp"

namespace meridox::multi {

struct RefineSettings {
  int64_t moves_per_protein = search::kDefaultMovesPerProtein;  // 0: no refinement
  double beta = search::kDefaultBeta;  // weight of the sequence share
  int threads = 2;
  bool quiet = false;  // no progress lines
};

void refine_alignments(MultiInput& in, const RefineSettings& settings);

}  // namespace meridox::multi
