// NonzeroIndex: the non-zero cells of a finite, sparse problem, row by row,
// for CHungarian's sparse paths: a pass over a row runs over the zero runs
// between its indexed cells, and the lazy scan after a label update works out
// what deferred rows give a column (DeferredRows).
//
// Invariants, once built: row r's cells are [begin(r), end(r)), their
// columns ascending and below n_cols, every value finite and non-zero (a
// zero of either sign counts as zero: it can only change the sign of a zero
// label or slack, which no comparison sees); filler rows and filler columns
// (id -1) have no cells; every other cell of the square problem is 0.
// An index is built only when its non-zero cells are at most an eighth of
// the n x n cells (filler cells count as zeros like any other): on a denser
// problem, going through each deferred row's cells would cost as much as
// lowering the slacks.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "alignment/assignment/score_rows.hpp"
#include "network/pair_scores.hpp"

class NonzeroIndex {
 public:
  // Indexes the rows of `rows` (n_cols scores each), unless a score is not
  // finite or the non-zero ones are too many; the index stays empty then.
  void index_rows(const ScoreRows& rows, int32_t n_rows, int32_t n_cols, int32_t n);
  // Whether a sparse table's stored cells (outside filler rows and columns)
  // are all finite and few enough for an index.
  static bool fits(const PairScores& table, const std::vector<int32_t>& row_ids,
                   const std::vector<int32_t>& col_ids, int32_t n_rows, int32_t n);
  // Indexes a table that fits, straight from its stored cells.
  void index_table(const PairScores& table, const std::vector<int32_t>& row_ids,
                   const std::vector<int32_t>& col_ids, int32_t n_rows, int32_t n);

  bool built() const { return !start_.empty(); }
  int64_t begin(int32_t r) const { return start_[r]; }
  int64_t end(int32_t r) const { return start_[r + 1]; }
  const int32_t* cols() const { return col_.data(); }
  const double* values() const { return value_.data(); }

  // The first of row r's cells in a column above c.
  int64_t first_after(int32_t r, int32_t c) const {
    const int32_t* cols = col_.data();
    return first_after(cols + start_[r], cols + start_[r + 1], c) - cols;
  }
  // Whether row r has an indexed cell in column c.
  bool has_cell(int32_t r, int32_t c) const {
    return std::binary_search(col_.data() + start_[r], col_.data() + start_[r + 1], c);
  }
  // The initial label of row r (assignment::initial_row_label over its
  // cells): a run of zeros acts on the label as one zero does.
  double initial_label(int32_t r, int32_t n) const;

 private:
  // First entry of the ascending [first, last) above `value`: a binary search
  // without branches on the data, which would mostly be mispredicted.
  static const int32_t* first_after(const int32_t* first, const int32_t* last, int32_t value) {
    int64_t count = last - first;
    while (count > 1) {
      const int64_t half = count / 2;
      first += (first[half - 1] <= value) * half;
      count -= half;
    }
    return first + (count == 1 && *first <= value);
  }

  std::vector<int64_t> start_;  // row r's cells: [start_[r], start_[r + 1]); empty: no index
  std::vector<int32_t> col_;    // column of each cell
  std::vector<double> value_;   // score of each cell
};
