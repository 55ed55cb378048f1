#include "search/pair_score_index.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/diagnostics.hpp"
#include "scoring/cross_normalisation.hpp"
#include "scoring/sequence_scores.hpp"

namespace meridox::search {

namespace {

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

PairScoreIndex::PairScoreIndex(PairScores by_a)
    : by_a_(std::move(by_a)),
      by_b_(transposed(by_a_)),
      best_a_(static_cast<std::size_t>(by_a_.rows()), 0.0),
      best_b_(static_cast<std::size_t>(by_a_.cols()), 0.0) {
  for (int32_t a = 0; a < by_a_.rows(); ++a) {
    by_a_.for_each_cell(a, [&](int32_t b, double s) {
      best_a_[a] = std::max(best_a_[a], s);
      best_b_[b] = std::max(best_b_[b], s);
    });
  }
}

PairScoreIndex read_pair_scores(const std::string& path, const CNodes& nodes_a,
                                const CNodes& nodes_b) {
  RawScores raw = read_raw_scores(path, nodes_a, nodes_b);
  if (raw.max_score <= 0) {
    fail(path + ": no positive score for any protein of the two networks; the scores cannot "
                "be normalised");
  }
  const NormalisationNotes notes =
      normalise_cross_scores(raw.cross, raw.self_a, raw.self_b, raw.max_score, nullptr);
  if (notes.infinite_a >= 0) {
    const int32_t a = notes.infinite_a, b = notes.infinite_b;
    fail(path + ": the score " + number(raw.cross.at(a, b)) + " of " + nodes_a.GetLabel(a) +
         " and " + nodes_b.GetLabel(b) + " normalises to infinity (self-scores " +
         number(raw.self_a[a]) + " and " + number(raw.self_b[b]) +
         "); no pair score may be infinite");
  }
  return PairScoreIndex(std::move(raw.cross));
}

}  // namespace meridox::search
