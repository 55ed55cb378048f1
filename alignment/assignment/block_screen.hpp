// BlockScreen: what lets CHungarian's passes over a row leave unread the
// blocks of SlackPasses::kScreenBlock columns in which they can change
// nothing, exactly (ScreenBlocks, slack_passes.hpp, states the tests).
//
// Invariants, for every block b of the passes' columns [0, col_end) while a
// phase runs:
// - row_max(r)[b] >= every score of row r in block b, filler cells (0)
//   included; kept as floats rounded up (a quarter of a byte a cell), 0 for
//   filler rows; built once per problem on both cores.
// - least_label[b] <= the label of every column of b below col_end: set at
//   the start of each phase; a label update raises only tree columns'
//   labels, and the least label follows them down should delta be negative.
// - most_slack[b] >= the slack of every column of b below col_end outside
//   the tree: set at the start of each phase, after the root has set the
//   slacks; a pass only lowers slacks, and one that screens a whole block
//   sets it afresh from the slacks it saw; a label update lowers it by
//   delta as it lowers the slacks, one subtraction per update (a deferred
//   sum would round differently, and could end below a slack).
//
// Only problems whose scores are all finite and at most kLargestScore in
// size are screened, so that labels, slacks and bounds stay finite numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "alignment/assignment/score_rows.hpp"
#include "alignment/assignment/slack_passes.hpp"

class BlockScreen {
 public:
  static constexpr int32_t kBlock = SlackPasses::kScreenBlock;
  static constexpr double kLargestScore = 1e300;

  // The row maxima of the n x n problem whose real rows (n_rows of them,
  // n_cols scores each) `rows` holds; false (nothing kept) when a score is
  // not finite or too large, so that the problem cannot be screened.
  bool build(const ScoreRows& rows, int32_t n_rows, int32_t n_cols, int32_t n);
  bool built() const { return n_blocks_ > 0; }

  // At the start of a phase, after the root has set every slack of
  // [0, col_end): the column bounds from the labels and slacks themselves.
  void start_phase(const double* col_label, const double* slack, int32_t col_end);
  // A label update: the tree columns' labels moved by delta, every slack
  // outside the tree went down by delta.
  void labels_moved(const double* col_label, const int32_t* tree_cols, int32_t n_tree_cols,
                    double delta);

  // The bounds for a pass of row r, or a null row_max for a row without
  // maxima (a filler row, read without a screen).
  ScreenBlocks for_row(int32_t r) {
    const float* row_max =
        r < n_rows_ ? maxima_.data() + static_cast<size_t>(r) * n_blocks_ : nullptr;
    return {row_max, least_label_.data(), most_slack_.data()};
  }

 private:
  int32_t n_blocks_ = 0;  // blocks over the problem's n columns
  int32_t n_rows_ = 0;    // rows with maxima
  int32_t col_end_ = 0;   // the passes' columns of the current phase
  std::vector<float> maxima_;                // n_rows_ x n_blocks_, rounded up
  std::vector<double> least_label_, most_slack_;  // per block
};
