/*
 * Keeps a score maximum for each row and block, and a least label and greatest slack for each
 * block, which for_row hands to a pass as pointers. build has to succeed first; start_phase then
 * sets the column bounds for a phase, and labels_moved follows each label update within it. Passes
 * refresh the slack bounds through those pointers, so there is no separate call for that.
 */
#include "alignment/assignment/block_screen.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/split_work.hpp"

namespace {

// The float nearest to x, or the next one up when that is below x.
float rounded_up(double x) {
  float f = static_cast<float>(x);
  if (static_cast<double>(f) < x) f = std::nextafter(f, std::numeric_limits<float>::infinity());
  return f;
}

// Whether a score keeps labels and bounds finite.
bool bounded_score(double x) { return std::fabs(x) <= BlockScreen::kLargestScore; }

}  // namespace

bool BlockScreen::build(const ScoreRows& rows, int32_t n_rows, int32_t n_cols, int32_t n) {
  n_blocks_ = 0;
  const int32_t n_blocks = (n + kBlock - 1) / kBlock;
  maxima_.assign(static_cast<size_t>(n_rows) * n_blocks, 0.0f);
  // Each half clears its own flag, so neither writes to the other's; a bad score ends that half
  // once its current row is done.
  bool fine[2] = {true, true};
  meridox::split_in_two(n_rows, static_cast<int64_t>(n_rows) * n_cols,
                        [&](int half, int64_t first, int64_t last) {
    for (auto r = static_cast<int32_t>(first); r < last && fine[half]; ++r) {
      const double* scores = rows.row(r);
      if (scores == nullptr) continue;  // a filler row: every maximum stays 0
      float* maxima = maxima_.data() + static_cast<size_t>(r) * n_blocks;
      for (int32_t b = 0; b < n_blocks; ++b) {
        const int32_t from = b * kBlock;
        const int32_t to = std::min(from + kBlock, n_cols);
        // Filler columns in the block score 0.
        double most = std::min(from + kBlock, n) > std::max(from, n_cols)
                          ? 0.0
                          : -std::numeric_limits<double>::infinity();
        for (int32_t c = from; c < to; ++c) {
          // A NaN makes the comparison false, so it clears the flag just as an infinity does.
          fine[half] &= bounded_score(scores[c]);
          most = scores[c] > most ? scores[c] : most;
        }
        maxima[b] = rounded_up(most);
      }
    }
  });
  if (!fine[0] || !fine[1]) {
    maxima_ = {};
    return false;
  }
  // Set after both halves have passed, because a nonzero block count is what makes built() true.
  n_blocks_ = n_blocks;
  n_rows_ = n_rows;
  least_label_.assign(n_blocks, 0.0);
  most_slack_.assign(n_blocks, 0.0);
  return true;
}

// No tree flags are needed: every column's slack counts, and including a tree column can only make
// the bound looser.
void BlockScreen::start_phase(const double* col_label, const double* slack, int32_t col_end) {
  col_end_ = col_end;
  for (int32_t b = 0; b * kBlock < col_end; ++b) {
    double least = std::numeric_limits<double>::infinity();
    double most = -std::numeric_limits<double>::infinity();
    for (int32_t c = b * kBlock, to = std::min(c + kBlock, col_end); c < to; ++c) {
      least = col_label[c] < least ? col_label[c] : least;
      most = slack[c] > most ? slack[c] : most;
    }
    least_label_[b] = least;
    most_slack_[b] = most;
  }
}

void BlockScreen::labels_moved(const double* col_label, const int32_t* tree_cols,
                               int32_t n_tree_cols, double delta) {
  for (int32_t b = 0; b * kBlock < col_end_; ++b) most_slack_[b] -= delta;
  for (int32_t k = 0; k < n_tree_cols; ++k) {
    const int32_t c = tree_cols[k];
    least_label_[c / kBlock] = std::min(least_label_[c / kBlock], col_label[c]);
  }
}
