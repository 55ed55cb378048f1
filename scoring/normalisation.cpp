#include "scoring/normalisation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "state/run_state.hpp"

double GetSeqFuncRatio() {
  // Best partner of each row and of each column among cells > 0, the lowest
  // id winning among equal maxima. Columns are followed row by row, so the
  // matrix is read in memory order.
  std::vector<int32_t> row_best(sizeA, -1);
  std::vector<int32_t> col_best(sizeB, -1);
  std::vector<double> col_value(sizeB, 0.0);
  for (int32_t i = 0; i < sizeA; ++i) {
    const double* row = AB[i];
    double best = 0.0;
    for (int32_t j = 0; j < sizeB; ++j) {
      const double s = row[j];
      if (s > best) {
        best = s;
        row_best[i] = j;
      }
      if (s > col_value[j]) {
        col_value[j] = s;
        col_best[j] = i;
      }
    }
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
  std::vector<double> selfB(sizeB);
  for (int32_t j = 0; j < sizeB; ++j) selfB[j] = BB[j][j];
  std::vector<char> unscaled_a, unscaled_b;  // sized when the first such protein is met
  for (int32_t i = 0; i < sizeA; ++i) {
    double* row = AB[i];
    const double sA = AA[i][i];
    for (int32_t j = 0; j < sizeB; ++j) {
      const double s = row[j];
      // Self-scores are never negative and MaxScore is positive, so a cell
      // without a score normalises to itself (0); most cells are such.
      if (s == 0) continue;
      const double sB = selfB[j];
      double c;
      if (sA != 0 && sB != 0) {
        c = s / std::sqrt(sA * sB);
      } else {
        c = s / MaxScore;
        if (unscaled_a.empty()) unscaled_a.assign(sizeA, 0), unscaled_b.assign(sizeB, 0);
        unscaled_a[i] |= sA == 0;
        unscaled_b[j] |= sB == 0;
      }
      const double value = c > 1 ? s / std::max(sA, sB) : c;
      if (!std::isfinite(value)) {
        notes.infinite_a = i;
        notes.infinite_b = j;
        return notes;
      }
      row[j] = value;
      if (row[j] > 1) std::printf("%f\n", row[j]);
    }
  }
  std::printf("Done normalizing matrix\n");
  notes.unscaled_a = flagged(unscaled_a);
  notes.unscaled_b = flagged(unscaled_b);
  return notes;
}
