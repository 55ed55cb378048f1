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

void NormalizeDistMatrix() {
  std::printf("Start normalizing matrix %lf\n", MaxScore);
  for (int32_t i = 0; i < sizeA; ++i) {
    const double sA = AA[i];
    AB.for_each_cell(i, [&](int32_t j, double& cell) {
      const double s = cell;
      // Self-scores are never negative and MaxScore is positive, so a cell
      // without a score normalises to itself (0); most cells are such.
      if (s == 0) return;
      cell = normalised_score(s, sA, BB[j], MaxScore);
      if (cell > 1) std::printf("%f\n", cell);
    });
  }
  std::printf("Done normalizing matrix\n");
}
