// SmallAssignment: maximum-score one-to-one assignment for many small
// problems solved one after another, such as the member pairings of two
// communities.
//
// It gives exactly the map and the total that CHungarian gives on the same
// cells: the same method, the same floating-point operations in the same
// order, the same tie-breaks (assignment.hpp states them). It saves the set-up of each problem (its arrays are kept
// and reused from one problem to the next, and the cells are read from one
// block instead of rows allocated one by one), and the work that padding a
// short side with filler makes (see small_assignment.cpp).
//
// Usage: solve(), then read map() and total() until the next solve(). The
// arrays only grow; entries past size() are left over from larger problems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class SmallAssignment {
 public:
  // Solves the problem of n_rows rows and n_cols columns whose cell (r, c)
  // is cells[r * stride + c]. Every row and column is real (none is filler);
  // the shorter side is padded with filler entries scoring 0, as CHungarian
  // pads it.
  void solve(const double* cells, int32_t n_rows, int32_t n_cols, std::size_t stride);

  // Side of the square problem: the larger of n_rows and n_cols.
  int32_t size() const { return n_; }
  // Column of each of the size() rows; for a real row, a value >= n_cols is
  // a filler column (no partner). Valid until the next solve().
  const int32_t* map() const { return row_mate_.data(); }
  // Sum of the scores of the assignment, added in row order.
  double total() const { return total_; }

 private:
  // Scores of row r, or null for a filler row.
  const double* row_scores(int32_t r) const {
    return r < n_rows_ ? cells_ + static_cast<std::size_t>(r) * stride_ : nullptr;
  }
  // Score of cell (r, c): 0 for a filler row or column.
  double cost(int32_t r, int32_t c) const {
    return r < n_rows_ && c < n_cols_ ? cells_[static_cast<std::size_t>(r) * stride_ + c] : 0.0;
  }
  // Row labels start at the row's largest score (never below 0), column labels at 0.
  void init_labels();
  // One phase: grows a tree from the lowest free row until a free column is
  // tight, then flips the path; one more row is matched.
  void phase();
  // Expands tree row r: sets (the root) or lowers the slacks with r's values
  // and takes the tight columns outside the tree, queueing their rows at
  // queue_[write]. Returns the free tight column that ends the phase, or -1.
  template <bool kRoot>
  int32_t expand(int32_t r, int32_t& write);
  // Moves the labels by the least slack outside the tree; returns it.
  double move_labels();
  // Lowers the slacks outside the tree by delta and takes those that are 0,
  // in column order, queueing their rows from queue_[0]. Returns the free
  // column that ends the phase (its tree row in end_row), or -1.
  int32_t take_zero_slacks(double delta, int32_t& end_row, int32_t& write);
  // Puts column c into the tree.
  void add_tree_column(int32_t c) {
    in_col_tree_[c] = 1;
    tree_cols_[n_tree_cols_++] = c;
  }
  // Puts `row` into the tree below `parent_row` (-2 for the root) and queues
  // it at queue_[write].
  void add_tree_row(int32_t row, int32_t parent_row, int32_t& write) {
    queue_[write++] = row;
    in_row_tree_[row] = 1;
    parent_[row] = parent_row;
    tree_rows_[n_tree_rows_++] = row;
  }

  const double* cells_ = nullptr;  // the caller's cells, borrowed
  std::size_t stride_ = 0;         // distance between the starts of two rows
  int32_t n_rows_ = 0;             // real rows
  int32_t n_cols_ = 0;             // real columns
  int32_t n_ = 0;                  // side of the square problem
  int32_t first_free_ = 0;         // no row below it is unmatched
  int32_t col_end_ = 0;            // passes cover [0, col_end_); the columns after are
                                   // free filler columns, copies of column col_end_ - 1
  bool bounded_ = true;            // every cell is finite and at most kLargestCell in size
  double total_ = 0.0;             // score of the final assignment
  std::vector<int32_t> row_mate_;  // column of each row, -1 while unmatched (the map)
  std::vector<int32_t> col_mate_;  // row of each column, -1 while unmatched
  std::vector<double> row_label_;  // label of each row
  std::vector<double> col_label_;  // label of each column
  std::vector<uint8_t> in_row_tree_;  // row belongs to the current tree
  std::vector<uint8_t> in_col_tree_;  // column belongs to the current tree
  std::vector<double> slack_;         // least row label + column label - score over the
                                      // tree rows that have lowered it
  std::vector<int32_t> slack_row_;    // tree row giving that least slack
  std::vector<int32_t> parent_;       // row a tree row was reached from; -2 for the root
  std::vector<int32_t> queue_;        // tree rows waiting to be expanded
  std::vector<int32_t> tree_rows_;    // rows of the current tree: [0, n_tree_rows_)
  std::vector<int32_t> tree_cols_;    // columns of the current tree: [0, n_tree_cols_)
  int32_t n_tree_rows_ = 0;
  int32_t n_tree_cols_ = 0;
};
