/*
 * Rescales raw cross scores in place, cell by cell, and records either the first cell that cannot
 * be rescaled or the proteins that had no self-score. A stop leaves the table partly rescaled:
 * earlier cells hold new values, and the refused cell and later ones their raw scores.
 * stopped_cell_text turns such a stop into words for the user.
 */
#include "scoring/cross_normalisation.hpp"

#include <cmath>
#include <cstdio>

#include "scoring/score_cell.hpp"

namespace {

std::vector<int32_t> flagged(const std::vector<char>& flags) {
  std::vector<int32_t> ids;
  for (std::size_t k = 0; k < flags.size(); ++k)
    if (flags[k]) ids.push_back(static_cast<int32_t>(k));
  return ids;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

NormalisationNotes normalise_cross_scores(PairScores& cross, const std::vector<double>& self_a,
                                          const std::vector<double>& self_b, double max_score,
                                          std::FILE* above_one) {
  NormalisationNotes notes;
  std::vector<char> unscaled_a, unscaled_b;  // sized when the first such protein is met
  using Stop = NormalisationNotes::Stop;
  for (int32_t i = 0; i < cross.rows() && notes.stop == Stop::kNone; ++i) {
    const double sA = self_a[i];
    cross.for_each_cell(i, [&](int32_t j, double& cell) {
      const double s = cell;
      // Self-scores are never negative and max_score is positive, so a cell
      // without a score normalises to itself (0); most cells are such. After
      // a cell that cannot be normalised nothing more is.
      if (s == 0 || notes.stop != Stop::kNone) return;
      const double sB = self_b[j];
      if (sA == 0 || sB == 0) {
        // Both lists are sized together, so testing one is enough; they stay empty when every
        // scored pair has its self-scores.
        if (unscaled_a.empty()) unscaled_a.assign(self_a.size(), 0), unscaled_b.assign(self_b.size(), 0);
        unscaled_a[i] |= sA == 0;
        unscaled_b[j] |= sB == 0;
      }
      // The product is tested only when neither self-score is 0. For example, 1e200 twice gives
      // infinity and 1e-200 twice gives 0, and neither is normal.
      const Stop stop = sA != 0 && sB != 0 && !std::isnormal(sA * sB) ? Stop::kSelfProduct
                                                                         : Stop::kNone;
      const double value = normalised_score(s, sA, sB, max_score);
      if (stop != Stop::kNone || !std::isfinite(value)) {
        notes.stop = stop != Stop::kNone ? stop : Stop::kInfinite;
        notes.stop_a = i;
        notes.stop_b = j;
        // Leaves only this cell's call; the test of notes.stop above skips the rest of the row,
        // and the loop condition ends the rows.
        return;
      }
      cell = value;
      if (cell > 1 && above_one != nullptr) std::fprintf(above_one, "%f\n", cell);
    });
  }
  if (notes.stop != Stop::kNone) return notes;
  notes.unscaled_a = flagged(unscaled_a);
  notes.unscaled_b = flagged(unscaled_b);
  return notes;
}

std::string stopped_cell_text(NormalisationNotes::Stop stop, double raw, double self_a,
                              double self_b, std::string_view label_a, std::string_view label_b) {
  const std::string pair = "the score " + number(raw) + " of " + std::string(label_a) + " and " +
                           std::string(label_b);
  const std::string selfs = "self-scores " + number(self_a) + " and " + number(self_b);
  if (stop == NormalisationNotes::Stop::kInfinite) {
    return pair + " normalises to infinity (" + selfs + "); no pair score may be infinite";
  }
  // A refused product is infinite, zero or subnormal, so comparing with 1 tells the two ends
  // apart: 1e200 twice is above, 1e-200 twice is not.
  const bool above = self_a * self_b > 1;
  return pair + " cannot be normalised: the product of its " + selfs + " is " +
         (above ? "beyond the largest double, so the pair would score 0"
                : "below the smallest normal double, so its score would be wrong") +
         "; self-scores must lie between about 1e-154 and 1e154 (rescale the scores)";
}
