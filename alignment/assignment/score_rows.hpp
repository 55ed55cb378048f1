// ScoreRows: CHungarian's view of its cells as one pointer per row, so that
// the passes over the columns read a row without going through Cost.
//
// Invariant: row(r) is null for every filler row (r >= n_rows or a row id of
// -1); otherwise it points at the row's n_cols scores, in which every filler
// column (column id -1) reads 0.0, exactly what Cost gives for each cell.
#pragma once

#include <cstdint>
#include <vector>

#include "network/pair_scores.hpp"

class ScoreRows {
 public:
  // The matrix's own rows; copies with the filler columns zeroed when a
  // column id is -1.
  void from_matrix(double** matrix, const std::vector<int32_t>& row_ids,
                   const std::vector<int32_t>& col_ids, int32_t n_rows, int32_t n_cols, int32_t n);
  // Copies of a table's rows, every cell written out, filler columns zeroed.
  void from_table(const PairScores& table, const std::vector<int32_t>& row_ids,
                  const std::vector<int32_t>& col_ids, int32_t n_rows, int32_t n_cols, int32_t n);
  // No rows at all (every row reads as filler): the cells are read from an
  // index of the non-zero ones instead.
  void none(int32_t n);

  // Scores of row r, or null for a filler row.
  const double* row(int32_t r) const { return rows_[r]; }

 private:
  std::vector<const double*> rows_;         // one per row of the square problem
  std::vector<std::vector<double>> copies_; // the rows read from copies
};
