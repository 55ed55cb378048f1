// Normalising a table of raw cross-network scores by self-scores.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "network/pair_scores.hpp"

// What the normalisation met that the user must hear of.
struct NormalisationNotes {
  // Why a cell could not be normalised.
  enum class Stop {
    kNone,
    kInfinite,     // a finite score became infinite (tiny self-scores under a huge score)
    kSelfProduct,  // the product of its two self-scores is infinite, 0 or subnormal
  };
  // The first cell (row order) that could not be normalised, and why; -1
  // when there is none. The normalisation stops there: the cell would be
  // infinite or wrong (a product beyond the largest double makes the pair
  // score 0), and no later stage can work with such a cell.
  Stop stop = Stop::kNone;
  int32_t stop_a = -1;
  int32_t stop_b = -1;
  // Proteins with a cross score but no self-score, ascending: their cross
  // scores were divided by the largest score instead.
  std::vector<int32_t> unscaled_a;
  std::vector<int32_t> unscaled_b;
};

// Rescales every cell of `cross` (rows: proteins of A, columns: of B) by the
// self-scores of its two proteins (self_a, self_b; one per row and column)
// or, where one is 0, by max_score (> 0), in row order; stops at the first
// cell that cannot be normalised (see NormalisationNotes::Stop). Prints every rescaled cell above 1 ("%f\n")
// to `above_one` unless it is null.
NormalisationNotes normalise_cross_scores(PairScores& cross, const std::vector<double>& self_a,
                                          const std::vector<double>& self_b, double max_score,
                                          std::FILE* above_one);

// Why the cell where the normalisation stopped is refused, for a message
// that names the score file in front: "the score S of A and B normalises to
// infinity (self-scores X and Y); ..." or the self-score product's fault.
// `raw` is the pair's raw score, `self_a`, `self_b` its self-scores.
std::string stopped_cell_text(NormalisationNotes::Stop stop, double raw, double self_a,
                              double self_b, std::string_view label_a, std::string_view label_b);
