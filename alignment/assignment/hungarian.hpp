// CHungarian: maximum-score one-to-one assignment of the rows of a score
// matrix to its columns (Kuhn-Munkres with vertex labels and slacks). The
// padding, the tie-breaks and the exactness rules are assignment.hpp's.
//
// Usage: construct with the caller's matrix or table (borrowed, never changed
// or freed), call hungarian(rows, cols) once, read get_map() and/or
// get_score_mapping(), destroy. The shorter side is padded with filler
// entries that score 0 against everything; a row or column id of -1 is
// filler too.
#pragma once

#include <cstdint>
#include <vector>

#include "alignment/assignment/assignment.hpp"
#include "alignment/assignment/block_screen.hpp"
#include "alignment/assignment/deferred_rows.hpp"
#include "alignment/assignment/kept_tight.hpp"
#include "alignment/assignment/nonzero_index.hpp"
#include "alignment/assignment/score_rows.hpp"
#include "alignment/assignment/slack_passes.hpp"
#include "network/id_list.hpp"
#include "network/pair_scores.hpp"

class CHungarian {
 public:
  explicit CHungarian(double** matrix, assignment::SolverOptions options = {});
  // A table in either form; a sparse one is never expanded to every cell
  // unless a fair share of its cells are non-zero.
  explicit CHungarian(const PairScores& table, assignment::SolverOptions options = {});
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
  // The steps of hungarian().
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

  // The problem and its solution.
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

  // How the steps run faster with the same results (see hungarian.cpp).
  // Reads the cells into `rows` and/or `index`.
  void read_cells();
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
  // its kept tight columns when there are few.
  int32_t expand_kept_row(int32_t r);
  // The pass of kind kSlackUse over columns [from, to) of row r (its scores,
  // zeros past n_cols or for filler rows), writing its tight columns to
  // `found`; returns their number.
  template <int kSlackUse>
  int32_t row_pass(int32_t r, int32_t from, int32_t to, int32_t* found);
  // The pass over [from, to) of a row's scored columns: when pruned, a
  // lowering or keeping pass reads only the blocks where it may change a
  // column outside the tree (BlockScreen); else every column.
  template <int kSlackUse>
  int32_t scored_pass(const SlackRow& row, int32_t from, int32_t to, int32_t* found);
  // Whether the problem is to be pruned, by the options and its size.
  bool wants_pruning() const;
  // The largest cell in size (NaN cells left out), for the delta's cap.
  double largest_cell() const;
  template <int kSlackUse>
  int32_t slack_pass(const SlackRow& row, int32_t from, int32_t to, int32_t* found);
  SlackColumns columns();
  // Puts column c into the tree (tree_cols).
  void column_into_tree(int32_t c);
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
  // The lazy scan's step at column c (outside the tree, its slack lowered
  // by delta): takes it if the slack, with the deferred rows', is 0. Returns
  // c when it is free and ends the phase (setting end_row), else -1.
  int32_t take_if_zero_lazily(int32_t c, int32_t& end_row);
  // Whether row r is a real row with scores (not filler).
  bool scored(int32_t r) const { return r < n_rows && row_ids[r] != -1; }

  const PairScores* table = nullptr;  // or the caller's sparse table; borrowed
  ScoreRows rows;                     // each row's scores, unless read through the index alone
  bool index_only = false;            // a sparse table read through the index alone
  NonzeroIndex index;                 // the non-zero cells of a finite, sparse problem
  DeferredRows deferred;              // the lazy scan's rows (with the index only)
  KeptTight kept;                     // tight columns of rows added in the eager scan
  const SlackPasses* passes;          // the passes over the columns (plain or vector)
  assignment::SolverOptions options;  // pruning and the delta's cap
  double max_delta = assignment::kMaxDelta;  // the cap of this problem's label updates
  BlockScreen screen;                 // what the passes may leave unread, when pruned
  bool pruned = false;                // the passes screen blocks (problems read as rows)
  std::vector<int32_t> tight;         // a pass's tight columns (n + spare entries)

  // The phase's bookkeeping.
  std::vector<int32_t> queue;        // tree rows waiting to be expanded
  int32_t queue_end = 0;             // rows in the queue
  int32_t queue_applied = 0;         // queue[0, queue_applied) already lowered the slacks
  std::vector<int32_t> tree_rows;    // rows of the current tree
  std::vector<int32_t> tree_cols;    // columns of the current tree
  int32_t first_free = 0;            // no row below it is unmatched
  int32_t col_end = 0;               // passes cover [0, col_end); the columns after are free
                                     // filler columns, copies of column col_end - 1
};
