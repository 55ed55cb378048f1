// Each pair's alignment improved by meridox-refine's search before the links
// are scored.
//
// For species X and Y, the search starts from the pair's alignment (all its
// pairs) and raises S3 + beta * sequence share, as
// meridox-refine does at its defaults: two chains, `moves_per_protein` moves
// per chain and per protein of the two networks, seed 1. The pairs it ends
// with that have a sequence score replace the pair's alignment. The pairs go
// one after another, each search on `threads` threads; the result depends
// on the inputs and these settings only.
#pragma once

#include <cstdint>

#include "multi/multi_input.hpp"

namespace meridox::multi {

struct RefineSettings {
  int64_t moves_per_protein = 1000;  // 0: no refinement
  double beta = 0.5;                 // weight of the sequence share
  int threads = 2;
};

void refine_alignments(MultiInput& in, const RefineSettings& settings);

}  // namespace meridox::multi
