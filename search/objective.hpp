// What the search maximises: S3 + beta * sequence share.
//
// S3 = conserved / (interactions of A + induced interactions of B - conserved),
// the share of the interactions of both networks (B restricted to aligned
// proteins) that the alignment conserves. The sequence share is the sum of the
// aligned pairs' normalised scores over the largest sum any one-to-one
// alignment could reach (each protein of the smaller side at its best score),
// so it lies between 0 and 1 on every input whatever the scale of the score
// file, and beta means the same everywhere. With the number of pairs fixed
// during the search, it is the mean pair score measured in units of the best
// attainable mean.
#pragma once

#include <algorithm>
#include <cstdint>

#include "search/alignment_state.hpp"

namespace meridox::search {

struct Objective {
  double interactions_a = 0;  // distinct interactions of A
  double beta = 0;            // weight of the sequence share
  double best_score_sum = 0;  // largest attainable sum of pair scores (> 0 when any score)

  double s3(int64_t conserved, int64_t induced_b) const {
    const double denominator = interactions_a + static_cast<double>(induced_b - conserved);
    return denominator > 0 ? static_cast<double>(conserved) / denominator : 0.0;
  }
  double sequence_share(double score_sum) const {
    return best_score_sum > 0 ? score_sum / best_score_sum : 0.0;
  }
  double value(int64_t conserved, int64_t induced_b, double score_sum) const {
    return s3(conserved, induced_b) + beta * sequence_share(score_sum);
  }
  double value(const AlignmentCounts& c) const { return value(c.conserved, c.induced_b, c.score_sum); }
  double value_after(const AlignmentCounts& c, const CountsChange& d) const {
    return value(c.conserved + d.conserved, c.induced_b + d.induced_b, c.score_sum + d.score_sum);
  }
};

// The objective for two networks and their scores: the attainable score sum
// is the smaller of the sums of best scores of A's and of B's proteins.
inline Objective make_objective(const InteractionIndex& a, const InteractionIndex& b,
                                const PairScoreIndex& scores, double beta) {
  double sum_a = 0, sum_b = 0;
  for (int32_t x = 0; x < a.size(); ++x) sum_a += scores.best_of_a(x);
  for (int32_t y = 0; y < b.size(); ++y) sum_b += scores.best_of_b(y);
  return {static_cast<double>(a.interactions()), beta, std::min(sum_a, sum_b)};
}

}  // namespace meridox::search
