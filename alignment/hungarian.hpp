// CHungarian: maximum-score one-to-one assignment of the rows of a score
// matrix to its columns (Kuhn-Munkres with vertex labels and slacks).
//
// Usage: construct with the caller's matrix or table (borrowed, never changed
// or freed), call hungarian(rows, cols) once, read get_map() and/or
// get_score_mapping(), destroy. The shorter side is padded with filler
// entries that score 0 against everything.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "alignment/slack_passes.hpp"
#include "network/id_list.hpp"
#include "scoring/pair_scores.hpp"

class CHungarian {
 public:
  explicit CHungarian(double** matrix);
  // A table in either form; a sparse one is never expanded to every cell
  // unless a fair share of its cells are non-zero.
  explicit CHungarian(const PairScores& table);
  ~CHungarian();
  CHungarian(const CHungarian&) = delete;
  CHungarian& operator=(const CHungarian&) = delete;

  // Solves the problem of |rows| matrix rows by |cols| matrix columns.
  void hungarian(IdList rows, IdList cols);
  // Column matched to each of the n = max(|rows|, |cols|) rows; for a real row
  // a value >= |cols| is a filler column (no partner). Owned by the object.
  int32_t* get_map();
  // Sum of the scores of the final assignment.
  double get_score_mapping() const;

 private:
  // Copies the id lists (filler entries -1) and sizes every array to n.
  void init(const IdList& rows, const IdList& cols);
  // Row labels start at the row's largest score, column labels at 0.
  void init_labels();
  // Runs the phases, each adding one matched pair, until every row is matched.
  void augment();
  // Moves the labels by the least slack outside the tree.
  void update_labels();
  // Puts `row` into the tree below `parent_row` and lowers the slacks it beats.
  void add_to_tree(int32_t row, int32_t parent_row);
  // Score of a cell; 0 for filler rows and columns.
  double Cost(int32_t row, int32_t col) const;

  // Fast paths of the steps above, with the same results.
  // Points score_row at each row's scores (null for filler rows).
  void init_score_rows();
  // One phase: grows a tree from the lowest free row, flips the path found.
  void run_phase();
  // Expands tree row r: sets (root), lowers (deferred row) or keeps the
  // slacks, and takes the tight columns outside the tree. Returns the free
  // tight column that ends the phase, or -1.
  template <int kSlackUse>
  int32_t expand_row(int32_t r);
  // The same over columns [from, to) of any row, handing each tight column
  // outside the tree to take(c) in column order; true once take does.
  template <int kSlackUse, typename Take>
  bool expand_range(int32_t r, int32_t from, int32_t to, Take& take);
  // Hands found[0, count) outside the tree to take(c), in order; true once
  // take does.
  template <typename Take>
  bool take_tight(const int32_t* found, int32_t count, Take& take);
  // expand_row for a row that joined the tree after a label update, from
  // the tight columns noted then when there are few.
  int32_t expand_kept_row(int32_t r);
  // The pass of kind kSlackUse over columns [from, to) of row r (its scores,
  // zeros past n_cols or for filler rows), writing its tight columns to
  // `found`; returns their number.
  template <int kSlackUse>
  int32_t row_pass(int32_t r, int32_t from, int32_t to, int32_t* found);
  template <int kSlackUse>
  int32_t slack_pass(const SlackRow& row, int32_t from, int32_t to, int32_t* found);
  SlackColumns columns();
  // Puts column c into the tree and its matched row below `parent_row`;
  // the row's slacks are applied when the row is expanded.
  void take_column(int32_t c, int32_t parent_row);
  // After a label update: takes the columns outside the tree whose slack is
  // 0, in column order, adding their rows to the tree with their slacks
  // applied at once (eagerly) or deferred (lazily; this form also lowers
  // each slack by delta first). Returns the free column that ends the
  // phase, setting end_row, or -1.
  int32_t take_zero_slacks_eagerly(int32_t& end_row);
  int32_t take_zero_slacks_lazily(int32_t& end_row, double delta);
  // update_labels without lowering the slacks: returns the delta applied.
  double move_labels();
  // The scan's step at column c (outside the tree): lowers its slack by
  // delta and takes it if the slack, with the deferred rows', is 0. Returns
  // c when it is free and ends the phase (setting end_row), else -1.
  int32_t take_if_zero_lazily(int32_t c, double delta, int32_t& deferred, int32_t& end_row);
  // Defers `row`, taken at its mate's column: notes its non-zero cells after
  // that column whose value is 0 or less.
  void defer_row(int32_t row);
  // Whether row r has an indexed non-zero cell in column c.
  bool has_nonzero_cell(int32_t r, int32_t c) const;
  // Least value the deferred rows' zero cells and non-zero cells giving 0
  // give column c, when it is 0 or below; otherwise infinity. (Cells below
  // 0 are seen in below_zero.)
  double least_deferred_value(int32_t c) const;
  // Tree position of the earliest deferred row giving column c a slack of 0.
  int32_t first_deferred_giving_zero(int32_t c) const;
  // Indexes the non-zero cells of a finite, sparse matrix (see lazy_scan).
  void index_nonzero_cells();
  // Whether a sparse table is worked on through the index alone (finite and
  // few non-zero cells), without rows of every cell.
  bool sparse_table_indexable() const;
  // The index, from a sparse table's stored cells.
  void index_stored_cells();
  // Row labels from the index alone.
  void init_labels_from_index();
  // Whether row r is a real row with scores (not filler).
  bool scored(int32_t r) const { return r < n_rows && row_ids[r] != -1; }

  int32_t n_rows = 0;                // entries of the row id list
  int32_t n_cols = 0;                // entries of the column id list
  int32_t n = 0;                     // side of the square problem
  int32_t n_matched = 0;             // rows matched so far
  std::vector<int32_t> row_ids;      // row ids, -1 for filler rows
  std::vector<int32_t> col_ids;      // column ids, -1 for filler columns
  std::vector<int32_t> row_mate;     // column of each row, -1 while unmatched (the map)
  std::vector<int32_t> col_mate;     // row of each column, -1 while unmatched
  std::vector<double> row_label;     // label of each row
  std::vector<double> col_label;     // label of each column
  std::vector<uint8_t> in_row_tree;  // row is in the current alternating tree
  std::vector<uint8_t> in_col_tree;  // column is in the current alternating tree
  std::vector<double> slack;         // least row_label + col_label - score over tree rows
  std::vector<int32_t> slack_row;    // tree row giving that least slack
  std::vector<int32_t> parent;       // row a tree row was reached from; -2 root, -1 outside
  double total = 0.0;                // score of the final assignment
  double** matrix = nullptr;         // caller's scores, n_rows x n_cols; borrowed
  const PairScores* table = nullptr; // or the caller's sparse table; borrowed
  bool index_only = false;           // the sparse table is read through the index alone

  std::vector<const double*> score_row;           // scores of each row, null for filler rows
  std::vector<std::vector<double>> masked_rows;   // copies with filler columns zeroed, if needed
  std::vector<int32_t> queue;        // tree rows waiting to be expanded
  int32_t queue_end = 0;             // rows in the queue
  int32_t queue_applied = 0;         // queue[0, queue_applied) already lowered the slacks
  std::vector<int32_t> tree_rows;    // rows of the current tree
  std::vector<int32_t> tree_cols;    // columns of the current tree
  int32_t first_free = 0;            // no row below it is unmatched
  int32_t col_end = 0;               // passes cover [0, col_end); the columns after are free
                                     // filler columns, copies of column col_end - 1

  const SlackPasses* passes;           // the passes over the columns (plain or vector)
  std::vector<int32_t> tight;          // a pass's tight columns (n + spare entries)
  // Tight columns of the rows that joined the tree in the latest scan for
  // zero slacks: row r's are kept_tight[kept_first[r], kept_last[r]), or
  // kept_first[r] is -1 when it had too many.
  std::vector<int32_t> kept_tight;
  std::vector<int32_t> kept_first;
  std::vector<int32_t> kept_last;

  // A finite, sparse matrix gets an index of its non-zero cells; with it
  // the lazy scan works out the slack deferred rows give a column from their
  // least label (zero cells) and their indexed non-zero cells.
  bool lazy_scan = false;                  // the index exists; take_zero_slacks_lazily is usable
  std::vector<int64_t> nonzero_start;      // row r's cells: [nonzero_start[r], nonzero_start[r+1])
  std::vector<int32_t> nonzero_col;        // ascending within each row
  std::vector<double> nonzero_value;       // score of each indexed cell
  double least_col_label = 0.0;            // least column label during a scan
  // Deferred rows whose zero cells can give 0 or less (label + least column
  // label <= 0), by label, in tree order.
  std::map<double, std::vector<int32_t>> deferred_by_label;
  std::vector<int32_t> first_zero_cell;    // per column: deferred position of the earliest
                                           // deferred row whose non-zero cell there gives 0;
                                           // INT_MAX if none
  std::vector<int32_t> deferred_order;     // position of each deferred row in tree order
  std::vector<int64_t> cells_after_mate;   // per matched row: its first indexed cell after
                                           // its mate's column
  std::vector<uint8_t> below_zero;         // per column: some deferred row's non-zero cell
                                           // there gives a value below 0
  std::vector<int32_t> noted_cols;         // columns with first_zero_cell or below_zero set
};
