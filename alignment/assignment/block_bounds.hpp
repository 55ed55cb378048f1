// BlockBounds: what lets CHungarian's passes over a row skip the blocks of
// columns in which the pass can change nothing, exactly.
//
// A pass of row r (label L) computes, for each column c, the value
// (L + col_label[c]) - score[c], rounded after each operation. It lowers
// slack[c] only where the value is below it, and column c is tight only
// where score[c] == L + col_label[c], that is where the value is 0. Rounding
// is monotonic, so for every column c of a block b
//
//   value >= (L + least_label[b]) - row_max(r, b)        (the block's bound)
//
// with least_label[b] at most every column label of the block and
// row_max(r, b) at least every score of row r there. When the bound is
// above 0 and not below most_slack[b], an upper bound of the slacks of the
// block's columns outside the tree, the pass would neither lower a slack nor
// find a tight column in the block (tree columns' slacks are never read
// again in a phase): it skips the block. A super-block of kBlocksPerSuper
// blocks carries the same three bounds over its blocks and is skipped whole
// on the same test, before its blocks are looked at.
//
// Invariants, for every block b of the passes' columns [0, col_end) while a
// phase runs:
// - row_max(r, b) >= every score of row r in block b, filler cells (0)
//   included; kept as floats rounded up, 0 for filler rows. Without row
//   maxima (a problem read through its index) it is 0, which bounds the
//   zero cells the pruned passes of such a problem go over.
// - least_label[b] <= col_label[c] for every column c of b below col_end.
// - most_slack[b] >= slack[c] for every column c of b below col_end outside
//   the tree. A label update lowers it by each delta, one subtraction per
//   update as for the slacks themselves (a deferred sum would round
//   differently, and could end below a slack); a pass that reads a block
//   sets it afresh.
// The same holds for the super-blocks over their blocks.
//
// Only problems whose scores are all finite and at most kLargestScore in
// size are pruned, so that labels, slacks and bounds stay finite numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "alignment/assignment/nonzero_index.hpp"
#include "alignment/assignment/score_rows.hpp"

class BlockBounds {
 public:
  static constexpr int32_t kBlock = 16;           // columns of a block
  static constexpr int32_t kBlocksPerSuper = 16;  // blocks of a super-block
  static constexpr int32_t kSuper = kBlock * kBlocksPerSuper;
  static constexpr double kLargestScore = 1e300;

  // The row maxima of the n x n problem whose real rows (n_rows of them,
  // n_cols scores each) `rows` holds; false (nothing kept) when a score is
  // not finite or too large, so that the problem cannot be pruned.
  bool build(const ScoreRows& rows, int32_t n_rows, int32_t n_cols, int32_t n);
  // For a problem of side n read through `index`: no row maxima, as only
  // the zero runs between a row's indexed cells (and filler rows) are
  // pruned. False when a cell is too large.
  bool build_for_index(const NonzeroIndex& index, int32_t n);
  bool built() const { return n_blocks_ > 0; }

  // At the start of a phase, after the root has set every slack of
  // [0, col_end): the bounds from the labels and slacks themselves.
  void start_phase(const double* col_label, const double* slack, const uint8_t* in_tree,
                   int32_t col_end);
  // After a pass lowered the slacks of [from, to): the blocks it read get
  // their bounds afresh.
  void pass_read(const double* slack, const uint8_t* in_tree, int32_t from, int32_t to);
  // A label update: the tree columns' labels moved (least labels follow them
  // down, should delta be negative), every slack outside the tree went down
  // by delta.
  void labels_moved(const double* col_label, const int32_t* tree_cols, int32_t n_tree_cols,
                    double delta);

  // Whether a pass of row r with label `label` leaves super-block s
  // unchanged: no slack lowered, no tight column; `lowering`: a pass that
  // lowers the slacks (else one that only looks for tight columns).
  bool skips_super(int32_t r, double label, int32_t s, bool lowering) const {
    return skips(label + super_least_label_[s], super_max(r, s), super_most_slack_[s], lowering);
  }
  // The same for each block of [first, last), into skip[0, last - first)
  // (1: skipped); written without branches.
  void skips_blocks(int32_t r, double label, int32_t first, int32_t last, bool lowering,
                    uint8_t* skip) const {
    const float* maxima = r < n_maxed_rows_ ? row_max_.data() + static_cast<size_t>(r) * n_blocks_
                                            : nullptr;
    for (int32_t b = first; b < last; ++b) {
      const double max_score = maxima ? static_cast<double>(maxima[b]) : 0.0;
      const double bound = (label + least_label_[b]) - max_score;
      skip[b - first] = (bound > 0.0) & (!lowering | !(bound < most_slack_[b]));
    }
  }

 private:
  static bool skips(double sum, double max_score, double most_slack, bool lowering) {
    const double bound = sum - max_score;
    return bound > 0.0 && (!lowering || !(bound < most_slack));
  }
  double super_max(int32_t r, int32_t s) const {
    return r < n_maxed_rows_ ? static_cast<double>(super_max_[static_cast<size_t>(r) * n_supers_ + s])
                             : 0.0;
  }
  // Sets block b's least label and most slack from the columns of [b's
  // start, col_end_), and its super-block's from its blocks.
  void settle_block(int32_t b, const double* col_label, const double* slack, const uint8_t* in_tree);
  void settle_super(int32_t s);
  // Sizes the column bounds for n columns; rows [0, n_maxed_rows) have maxima.
  void size_columns(int32_t n, int32_t n_maxed_rows);

  int32_t n_blocks_ = 0;      // blocks over the problem's n columns
  int32_t n_supers_ = 0;      // super-blocks over them
  int32_t n_maxed_rows_ = 0;  // rows with maxima; the rows after them score 0
  int32_t col_end_ = 0;       // the passes' columns of the current phase
  std::vector<float> row_max_;    // n_maxed_rows_ x n_blocks_, rounded up
  std::vector<float> super_max_;  // n_maxed_rows_ x n_supers_
  std::vector<double> least_label_, most_slack_;              // per block
  std::vector<double> super_least_label_, super_most_slack_;  // per super-block
};
