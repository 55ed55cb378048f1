// Normalising a table of raw cross-network scores by self-scores.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "network/pair_scores.hpp"

// What the normalisation met that the user must hear of.
struct NormalisationNotes {
  // The first cell (row order) whose finite score became infinite (tiny
  // self-scores under a huge pair score); -1 when there is none. The
  // normalisation stops there: no later stage can work with such a cell.
  int32_t infinite_a = -1;
  int32_t infinite_b = -1;
  // Proteins with a cross score but no self-score, ascending: their cross
  // scores were divided by the largest score instead.
  std::vector<int32_t> unscaled_a;
  std::vector<int32_t> unscaled_b;
};

// Rescales every cell of `cross` (rows: proteins of A, columns: of B) by the
// self-scores of its two proteins (self_a, self_b; one per row and column)
// or, where one is 0, by max_score (> 0), in row order; stops at the first
// cell that becomes infinite. Prints every rescaled cell above 1 ("%f\n")
// to `above_one` unless it is null.
NormalisationNotes normalise_cross_scores(PairScores& cross, const std::vector<double>& self_a,
                                          const std::vector<double>& self_b, double max_score,
                                          std::FILE* above_one);
