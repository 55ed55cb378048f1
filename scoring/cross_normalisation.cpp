#include "scoring/cross_normalisation.hpp"

#include <cmath>

#include "scoring/score_cell.hpp"

namespace {

std::vector<int32_t> flagged(const std::vector<char>& flags) {
  std::vector<int32_t> ids;
  for (std::size_t k = 0; k < flags.size(); ++k)
    if (flags[k]) ids.push_back(static_cast<int32_t>(k));
  return ids;
}

}  // namespace

NormalisationNotes normalise_cross_scores(PairScores& cross, const std::vector<double>& self_a,
                                          const std::vector<double>& self_b, double max_score,
                                          std::FILE* above_one) {
  NormalisationNotes notes;
  std::vector<char> unscaled_a, unscaled_b;  // sized when the first such protein is met
  for (int32_t i = 0; i < cross.rows() && notes.infinite_a < 0; ++i) {
    const double sA = self_a[i];
    cross.for_each_cell(i, [&](int32_t j, double& cell) {
      const double s = cell;
      // Self-scores are never negative and max_score is positive, so a cell
      // without a score normalises to itself (0); most cells are such. After
      // an infinite cell nothing more is normalised.
      if (s == 0 || notes.infinite_a >= 0) return;
      const double sB = self_b[j];
      if (sA == 0 || sB == 0) {
        if (unscaled_a.empty()) unscaled_a.assign(self_a.size(), 0), unscaled_b.assign(self_b.size(), 0);
        unscaled_a[i] |= sA == 0;
        unscaled_b[j] |= sB == 0;
      }
      const double value = normalised_score(s, sA, sB, max_score);
      if (!std::isfinite(value)) {
        notes.infinite_a = i;
        notes.infinite_b = j;
        return;
      }
      cell = value;
      if (cell > 1 && above_one != nullptr) std::fprintf(above_one, "%f\n", cell);
    });
  }
  if (notes.infinite_a >= 0) return notes;
  notes.unscaled_a = flagged(unscaled_a);
  notes.unscaled_b = flagged(unscaled_b);
  return notes;
}
