/*
 * Fills the table of row pointers that the column passes read. With no filler column, the pointers
 * go straight into the caller's matrix, which must then stay alive and in place while they are
 * used. Otherwise, and for a sparse table, they point into vectors held in copies_.
 */
#include "alignment/assignment/score_rows.hpp"

#include <algorithm>

void ScoreRows::from_matrix(double** matrix, const std::vector<int32_t>& row_ids,
                            const std::vector<int32_t>& col_ids, int32_t n_rows, int32_t n_cols,
                            int32_t n) {
  rows_.assign(n, nullptr);
  // A caller's column id of -1 makes that column filler: such rows are read
  // from copies with those cells zeroed, so the scans need no id tests.
  const bool masked = std::find(col_ids.begin(), col_ids.begin() + n_cols, -1) !=
                      col_ids.begin() + n_cols;
  if (masked) copies_.reserve(n_rows);
  for (int32_t r = 0; r < n_rows; ++r) {
    if (row_ids[r] == -1) continue;
    if (!masked) {
      rows_[r] = matrix[r];
      continue;
    }
    // rows_ keeps the address of this copy's cells, not of the vector object, so a copy must keep
    // its size once its pointer has been taken.
    std::vector<double>& copy = copies_.emplace_back(n_cols, 0.0);
    for (int32_t c = 0; c < n_cols; ++c) copy[c] = col_ids[c] == -1 ? 0.0 : matrix[r][c];
    rows_[r] = copy.data();
  }
}

void ScoreRows::from_table(const PairScores& table, const std::vector<int32_t>& row_ids,
                           const std::vector<int32_t>& col_ids, int32_t n_rows, int32_t n_cols,
                           int32_t n) {
  rows_.assign(n, nullptr);
  copies_.reserve(n_rows);
  for (int32_t r = 0; r < n_rows; ++r) {
    if (row_ids[r] == -1) continue;
    std::vector<double>& copy = copies_.emplace_back(n_cols, 0.0);
    table.for_each_cell(r, [&](int32_t c, double v) {
      if (col_ids[c] != -1) copy[c] = v;
    });
    rows_[r] = copy.data();
  }
}

void ScoreRows::none(int32_t n) { rows_.assign(n, nullptr); }
