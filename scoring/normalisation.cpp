#include "scoring/normalisation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "scoring/score_cell.hpp"
#include "state/run_state.hpp"

double GetSeqFuncRatio() {
  // Best partner of each row and of each column among cells > 0, the lowest
  // id winning among equal maxima. Columns are followed row by row, so each
  // column's cells are seen in ascending row order.
  std::vector<int32_t> row_best(sizeA, -1);
  std::vector<int32_t> col_best(sizeB, -1);
  std::vector<double> col_value(sizeB, 0.0);
  for (int32_t i = 0; i < sizeA; ++i) {
    double best = 0.0;
    AB.for_each_cell(i, [&](int32_t j, double s) {
      if (s > best) {
        best = s;
        row_best[i] = j;
      }
      if (s > col_value[j]) {
        col_value[j] = s;
        col_best[j] = i;
      }
    });
  }
  long count = 0;
  for (int32_t i = 0; i < sizeA; ++i) {
    if (row_best[i] >= 0 && col_best[row_best[i]] == i) ++count;
  }
  double ratio = static_cast<double>(count) / static_cast<double>(sizeA + sizeB);
  return 1 - ratio;
}

namespace {

std::vector<int32_t> flagged(const std::vector<char>& flags) {
  std::vector<int32_t> ids;
  for (std::size_t k = 0; k < flags.size(); ++k)
    if (flags[k]) ids.push_back(static_cast<int32_t>(k));
  return ids;
}

}  // namespace

NormalisationNotes NormalizeDistMatrix() {
  NormalisationNotes notes;
  std::printf("Start normalizing matrix %lf\n", MaxScore);
  std::vector<char> unscaled_a, unscaled_b;  // sized when the first such protein is met
  for (int32_t i = 0; i < sizeA && notes.infinite_a < 0; ++i) {
    const double sA = AA[i];
    AB.for_each_cell(i, [&](int32_t j, double& cell) {
      const double s = cell;
      // Self-scores are never negative and MaxScore is positive, so a cell
      // without a score normalises to itself (0); most cells are such. After
      // an infinite cell nothing more is normalised.
      if (s == 0 || notes.infinite_a >= 0) return;
      const double sB = BB[j];
      if (sA == 0 || sB == 0) {
        if (unscaled_a.empty()) unscaled_a.assign(sizeA, 0), unscaled_b.assign(sizeB, 0);
        unscaled_a[i] |= sA == 0;
        unscaled_b[j] |= sB == 0;
      }
      const double value = normalised_score(s, sA, sB, MaxScore);
      if (!std::isfinite(value)) {
        notes.infinite_a = i;
        notes.infinite_b = j;
        return;
      }
      cell = value;
      if (cell > 1) std::printf("%f\n", cell);
    });
  }
  if (notes.infinite_a >= 0) return notes;
  std::printf("Done normalizing matrix\n");
  notes.unscaled_a = flagged(unscaled_a);
  notes.unscaled_b = flagged(unscaled_b);
  return notes;
}
