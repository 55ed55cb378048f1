// Maximum-score one-to-one assignment: the contract every solver in this
// folder keeps, and the pieces of the method they share.
//
// Solvers
// - CHungarian (hungarian.hpp): one problem per object, on a matrix of row
//   pointers or a PairScores table; the alignment's large problems.
// - SmallAssignment (small_assignment.hpp): many small problems one after
//   another on one block of cells; the member pairings of two communities.
// Both return the same map and the same total, to the bit, on the same cells.
//
// Square or padded problems
// A problem of n_rows rows by n_cols columns is solved as a square one of
// side n = max(n_rows, n_cols): the shorter side is padded with filler
// entries that score 0 against everything. Every row gets exactly one
// column; a real row given a filler column (>= n_cols) has no partner.
// CHungarian also takes a row or column id of -1 as filler.
//
// The method
// Kuhn-Munkres with vertex labels, slacks and a breadth-first alternating
// tree, O(n^3). Row labels start at the row's largest score (never below 0),
// column labels at 0. Each phase grows a tree from one free row until a free
// column is tight, then flips the path from that column back to the root:
// one more row is matched. When the tree cannot grow, the labels move by the
// least slack outside the tree (at most kMaxDelta) and the columns whose
// slack becomes 0 are taken.
//
// Tie-breaks (they decide which of several optimal assignments is returned)
// - The root of a phase is the lowest free row (lowest_free_row).
// - Tree rows are expanded first-in first-out.
// - Columns are scanned from 0 up, and the first free one found ends the
//   phase.
// - On equal slack the row that reached the column first keeps it (lowers).
// - The label update's delta is the last of equal least slacks (least_slack).
// With an all-zero matrix the result is the identity: row r gets column r.
//
// Exactness rules
// Ties are decided by exact comparisons of doubles, so every solver performs
// the same floating-point operations in the same order, whatever its
// shortcuts:
// - A cell's value is (row label + column label) - score: the sum rounded
//   first, then the difference.
// - A cell is tight when its score equals that sum exactly (tight); a column
//   is taken after a label update when its slack is exactly 0.
// - Comparisons are written so that a NaN makes them false, as in the
//   helpers below; labels move by subtracting delta from tree rows and adding
//   it to tree columns (move_tree_labels).
// - The total is the sum of the chosen scores, added in row order.
// Shortcuts (vector passes, sparse indexes, deferred rows, skipped filler
// columns) must leave every label, slack, slack row and tie as the plain
// method leaves them; tests/alignment checks each solver against a plain
// reference solver, bit for bit.
#pragma once

#include <cstdint>

namespace assignment {

// Upper bound of one label update. A slack far above it takes
// slack / kMaxDelta updates to close (and forever once adding kMaxDelta no
// longer changes it): meridox refuses scores that would put a cell above it
// into a problem, and other callers may lift it (SolverOptions).
inline constexpr double kMaxDelta = 10000000.0;

// How CHungarian runs. Each choice returns the same map and total, except
// that lifting the cap changes the steps on the problems it applies to.
struct SolverOptions {
  enum class Pruning {
    kAuto,  // the solver's choice: on for problems read as rows of 2^24 cells and more
    kOn,    // skip what passes cannot change, on a problem of any size read as rows
    kOff,
  };
  Pruning pruning = Pruning::kAuto;
  // On a problem with a cell above kMaxDelta in size, the label update's
  // delta is the least slack outside the tree with no cap, so that the
  // solve ends after at most n updates a phase whatever the scores; every
  // other problem keeps the cap and its results.
  bool uncapped_beyond_cap = false;
};

// The cap of the label update's delta on a problem whose largest cell, in
// size, is `largest` (NaN counts as within the cap).
inline double delta_cap(const SolverOptions& options, double largest) {
  return options.uncapped_beyond_cap && largest > kMaxDelta ? __builtin_inf() : kMaxDelta;
}

// Initial label of a row: its largest score, 0 at least. `scores` holds its
// n_cols real cells (null for a filler row); the n - n_cols filler cells
// after them score 0, and as they all do the same to the label, one stands
// for all.
inline double initial_row_label(const double* scores, int32_t n_cols, int32_t n) {
  double label = 0.0;
  int32_t c = 0;
  if (scores != nullptr) {
    for (; c < n_cols; ++c) {
      if (!(label > scores[c])) label = scores[c];
    }
  }
  if (c < n && !(label > 0.0)) label = 0.0;
  return label;
}

// Whether a cell whose label sum is `sum` is tight: exact equality.
inline bool tight(double score, double sum) { return score == sum; }

// Whether a row's value lowers a column's slack: only when strictly below,
// so that on equal slack the row that reached the column first keeps it.
inline bool lowers(double value, double slack) { return value < slack; }

// One step of the search for the label update's delta, which starts at
// kMaxDelta: a slack outside the tree not greater than the least so far
// takes its place.
inline double least_slack(double least, double slack) { return !(slack > least) ? slack : least; }

// Moves the labels by delta: down for the tree rows, up for the tree columns.
inline void move_tree_labels(double* row_label, double* col_label, const int32_t* tree_rows,
                             int32_t n_tree_rows, const int32_t* tree_cols, int32_t n_tree_cols,
                             double delta) {
  for (int32_t k = 0; k < n_tree_rows; ++k) row_label[tree_rows[k]] -= delta;
  for (int32_t k = 0; k < n_tree_cols; ++k) col_label[tree_cols[k]] += delta;
}

// The root of the next phase: the lowest free row at or after `from`.
// Matched rows stay matched, so the lowest free row only moves up.
inline int32_t lowest_free_row(const int32_t* row_mate, int32_t from) {
  while (row_mate[from] != -1) ++from;
  return from;
}

// Free filler columns all score 0, keep their label and share one slack, and
// scans go up by column, so the lowest of them is the one taken whenever one
// is: passes cover [0, pass end) and the free filler columns after it are
// copies of its last column. The pass end at the start:
inline int32_t first_pass_end(int32_t n_cols, int32_t n) { return n_cols < n ? n_cols + 1 : n; }
// ... and after a phase that ended at end_col (the first free filler column
// taken brings the next one into the passes).
inline int32_t pass_end_after(int32_t pass_end, int32_t end_col, int32_t n_cols, int32_t n) {
  return end_col >= n_cols && pass_end < n ? pass_end + 1 : pass_end;
}

// Flips the alternating path that ends at (end_row, end_col) back to the
// root (parent -2), calling matched(r, c) for each new pair.
template <typename Matched>
inline void flip_path(int32_t* row_mate, int32_t* col_mate, const int32_t* parent, int32_t end_row,
                      int32_t end_col, Matched matched) {
  for (int32_t r = end_row, c = end_col; r != -2;) {
    const int32_t next_col = row_mate[r];
    col_mate[c] = r;
    row_mate[r] = c;
    matched(r, c);
    r = parent[r];
    c = next_col;
  }
}

}  // namespace assignment
