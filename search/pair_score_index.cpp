/*
 * Turns a score file into normalised scores that can be looked up from either network. Reading
 * comes first, then normalising in place, and the finished table is moved into the index, which
 * derives the transposed table and the best scores from it.
 */
#include "search/pair_score_index.hpp"

#include <algorithm>
#include <utility>

#include "common/diagnostics.hpp"
#include "scoring/cross_normalisation.hpp"
#include "scoring/sequence_scores.hpp"

namespace meridox::search {

// by_b_ is built from the member by_a_, since the parameter has already been moved from; this
// relies on by_a_ being declared first. One pass over the cells then fills the maxima of both
// sides.
PairScoreIndex::PairScoreIndex(PairScores by_a, std::vector<double> self_a,
                               std::vector<double> self_b)
    : by_a_(std::move(by_a)),
      by_b_(transposed(by_a_)),
      best_a_(static_cast<std::size_t>(by_a_.rows()), 0.0),
      best_b_(static_cast<std::size_t>(by_a_.cols()), 0.0),
      self_a_(std::move(self_a)),
      self_b_(std::move(self_b)) {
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
  // fail ends the program, so normalising only runs with a largest score above 0.
  if (raw.max_score <= 0) {
    fail(path + ": no positive score for any protein of the two networks; the scores cannot "
                "be normalised");
  }
  const NormalisationNotes notes =
      normalise_cross_scores(raw.cross, raw.self_a, raw.self_b, raw.max_score, nullptr);
  if (notes.stop != NormalisationNotes::Stop::kNone) {
    const int32_t a = notes.stop_a, b = notes.stop_b;
    fail(path + ": " +
         stopped_cell_text(notes.stop, raw.cross.at(a, b), raw.self_a[a], raw.self_b[b],
                           nodes_a.GetLabel(a), nodes_b.GetLabel(b)));
  }
  return PairScoreIndex(std::move(raw.cross), std::move(raw.self_a), std::move(raw.self_b));
}

}  // namespace meridox::search
