/*
 * Lists the non-zero cells of a score problem row by row, so that the solver can treat the gaps
 * between them as runs of zeros. Row r owns entries start_[r] up to start_[r + 1] of col_ and
 * value_. Dense rows are checked and indexed in one call, while a table must pass fits before
 * index_table, which checks neither finiteness nor density itself.
 */
#include "alignment/assignment/nonzero_index.hpp"

#include <cmath>

namespace {

// Whether `count` non-zero cells are few enough for an index of a problem of
// side n.
bool sparse_enough(int64_t count, int32_t n) { return count <= static_cast<int64_t>(n) * n / 8; }

}  // namespace

void NonzeroIndex::index_rows(const ScoreRows& rows, int32_t n_rows, int32_t n_cols, int32_t n) {
  start_.clear();
  int64_t count = 0;
  for (int32_t r = 0; r < n_rows; ++r) {
    const double* scores = rows.row(r);
    if (!scores) continue;
    for (int32_t c = 0; c < n_cols; ++c) {
      // One infinity or NaN abandons the index, leaving start_ empty from the clear above.
      if (!std::isfinite(scores[c])) return;
      if (scores[c] != 0.0) ++count;
    }
  }
  // For n = 10 the limit is 100 / 8 = 12 cells.
  if (!sparse_enough(count, n)) return;
  start_.assign(static_cast<size_t>(n) + 1, 0);
  col_.clear();
  col_.reserve(count);
  value_.clear();
  value_.reserve(count);
  for (int32_t r = 0; r < n; ++r) {
    if (const double* scores = rows.row(r)) {
      for (int32_t c = 0; c < n_cols; ++c) {
        if (scores[c] == 0.0) continue;
        col_.push_back(c);
        value_.push_back(scores[c]);
      }
    }
    start_[r + 1] = static_cast<int64_t>(col_.size());
  }
}

bool NonzeroIndex::fits(const PairScores& table, const std::vector<int32_t>& row_ids,
                        const std::vector<int32_t>& col_ids, int32_t n_rows, int32_t n) {
  int64_t count = 0;
  for (int32_t r = 0; r < n_rows; ++r) {
    if (row_ids[r] == -1) continue;
    for (int64_t k = table.row_begin(r); k < table.row_end(r); ++k) {
      const double v = table.values()[k];
      if (!std::isfinite(v)) return false;
      // Counts just the cells index_table would store, though a non-finite value in a filler
      // column still refuses the table.
      if (v != 0.0 && col_ids[table.columns()[k]] != -1) ++count;
    }
  }
  return sparse_enough(count, n);
}

void NonzeroIndex::index_table(const PairScores& table, const std::vector<int32_t>& row_ids,
                               const std::vector<int32_t>& col_ids, int32_t n_rows, int32_t n) {
  start_.assign(static_cast<size_t>(n) + 1, 0);
  col_.clear();
  value_.clear();
  for (int32_t r = 0; r < n; ++r) {
    if (r < n_rows && row_ids[r] != -1) {
      for (int64_t k = table.row_begin(r); k < table.row_end(r); ++k) {
        const int32_t c = table.columns()[k];
        const double v = table.values()[k];
        if (v == 0.0 || col_ids[c] == -1) continue;
        col_.push_back(c);
        value_.push_back(v);
      }
    }
    // Written for filler rows too, giving them an empty range.
    start_[r + 1] = static_cast<int64_t>(col_.size());
  }
}

// Starting from 0, the label never ends below it: values -3, 5, 2 give 5, and -3 alone gives 0.
double NonzeroIndex::initial_label(int32_t r, int32_t n) const {
  double label = 0.0;
  int32_t from = 0;
  for (int64_t k = start_[r]; k < start_[r + 1]; ++k) {
    const int32_t c = col_[k];
    if (c > from && !(label > 0.0)) label = 0.0;
    if (!(label > value_[k])) label = value_[k];
    from = c + 1;
  }
  if (from < n && !(label > 0.0)) label = 0.0;
  return label;
}
