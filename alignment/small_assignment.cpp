/*
 * Finds the one-to-one assignment of rows to columns with the largest total score by the Hungarian
 * method, the shorter side padded with fillers scoring 0. Row and column labels are kept so that
 * their sum is at least the pair's score; pairs where the two are equal are tight and may be
 * matched. solve() sets the labels, then runs one phase() per row, which grows a tree of tight
 * pairs from a free row and moves labels when it is stuck.
 */
#include "alignment/small_assignment.hpp"

#include <algorithm>

namespace {

// Upper bound of one label update.
constexpr double kMaxDelta = 10000000.0;

// Calls visit(c, score) for c = 0..n-1 in order, over a row's scores (null
// for a filler row) of which the first n_cols are real and the rest filler.
template <typename Visit>
inline void for_each_column(const double* scores, int32_t n_cols, int32_t n, Visit&& visit) {
  const int32_t real = scores != nullptr ? n_cols : 0;
  for (int32_t c = 0; c < real; ++c) visit(c, scores[c]);
  for (int32_t c = real; c < n; ++c) visit(c, 0.0);
}

// Same, stopping as soon as visit returns true; returns whether it did.
template <typename Visit>
inline bool find_column(const double* scores, int32_t n_cols, int32_t n, Visit&& visit) {
  const int32_t real = scores != nullptr ? n_cols : 0;
  for (int32_t c = 0; c < real; ++c) {
    if (visit(c, scores[c])) return true;
  }
  for (int32_t c = real; c < n; ++c) {
    if (visit(c, 0.0)) return true;
  }
  return false;
}

}  // namespace

void SmallAssignment::solve(const double* cells, int32_t n_rows, int32_t n_cols,
                            std::size_t stride) {
  cells_ = cells;
  stride_ = stride;
  n_rows_ = n_rows;
  n_cols_ = n_cols;
  n_ = std::max(n_rows, n_cols);
  const auto n = static_cast<std::size_t>(n_);
  // Only the mates need a starting value here, -1 for free; the other arrays are filled by
  // init_labels() or phase() before they are read.
  row_mate_.assign(n, -1);
  col_mate_.assign(n, -1);
  row_label_.resize(n);
  col_label_.resize(n);
  in_row_tree_.resize(n);
  in_col_tree_.resize(n);
  slack_.resize(n);
  slack_row_.resize(n);
  parent_.resize(n);
  queue_.resize(n);
  first_free_ = 0;
  init_labels();
  // Each phase matches exactly one more row, so after n_ of them no mate is -1 and the sum below
  // can use every row.
  for (int32_t matched = 0; matched < n_; ++matched) phase();
  total_ = 0.0;
  for (int32_t r = 0; r < n_; ++r) total_ += cost(r, row_mate_[r]);
}

void SmallAssignment::init_labels() {
  std::fill(col_label_.begin(), col_label_.end(), 0.0);
  for (int32_t r = 0; r < n_; ++r) {
    double label = 0.0;
    const double* scores = r < n_rows_ ? cells_ + static_cast<std::size_t>(r) * stride_ : nullptr;
    for_each_column(scores, n_cols_, n_, [&](int32_t, double v) {
      // The label ends as the row's largest score, but at least 0: scores 0.3 and 0.8 give 0.8,
      // and -1 and -2 give 0. With column labels at 0 this covers every score.
      if (!(label > v)) label = v;
    });
    row_label_[r] = label;
  }
}

void SmallAssignment::add_to_tree(int32_t row, int32_t parent_row) {
  in_row_tree_[row] = 1;
  parent_[row] = parent_row;
  const double label = row_label_[row];
  const double* col_label = col_label_.data();
  double* slack = slack_.data();
  int32_t* slack_row = slack_row_.data();
  const double* scores =
      row < n_rows_ ? cells_ + static_cast<std::size_t>(row) * stride_ : nullptr;
  for_each_column(scores, n_cols_, n_, [&](int32_t c, double v) {
    const double value = label + col_label[c] - v;
    // slack[c] is the smallest gap from any tree row to column c, and slack_row[c] the row giving
    // it. On a tie the earlier row stays, which affects which of several equal assignments is
    // found.
    if (value < slack[c]) {
      slack[c] = value;
      slack_row[c] = row;
    }
  });
}

void SmallAssignment::update_labels() {
  double delta = kMaxDelta;
  for (int32_t c = 0; c < n_; ++c) {
    // The smallest slack outside the tree is the largest step that keeps label sums from falling
    // below a score. Row label 0.8 with scores 0.8 and 0.5 has slack 0.3 at the second column: the
    // row drops to 0.5, the first column rises to 0.3 and stays tight, and the second becomes
    // tight.
    if (!in_col_tree_[c] && !(slack_[c] > delta)) delta = slack_[c];
  }
  for (int32_t r = 0; r < n_; ++r) {
    if (in_row_tree_[r]) row_label_[r] -= delta;
  }
  for (int32_t c = 0; c < n_; ++c) {
    if (in_col_tree_[c]) col_label_[c] += delta;
  }
  for (int32_t c = 0; c < n_; ++c) {
    if (!in_col_tree_[c]) slack_[c] -= delta;
  }
}

void SmallAssignment::phase() {
  std::fill(in_row_tree_.begin(), in_row_tree_.end(), 0);
  std::fill(in_col_tree_.begin(), in_col_tree_.end(), 0);
  // Matched rows stay matched, so the lowest free row only moves up.
  while (row_mate_[first_free_] != -1) ++first_free_;
  const int32_t root = first_free_;
  int32_t write = 0;
  int32_t read = 0;
  queue_[write++] = root;
  parent_[root] = -2;
  in_row_tree_[root] = 1;
  {
    const double label = row_label_[root];
    const double* scores =
        root < n_rows_ ? cells_ + static_cast<std::size_t>(root) * stride_ : nullptr;
    for_each_column(scores, n_cols_, n_, [&](int32_t c, double v) {
      slack_[c] = label + col_label_[c] - v;
      slack_row_[c] = root;
    });
  }

  int32_t end_row = -1;
  int32_t end_col = -1;
  while (end_col < 0) {
    while (read < write && end_col < 0) {
      const int32_t r = queue_[read++];
      const double label = row_label_[r];
      const double* scores =
          r < n_rows_ ? cells_ + static_cast<std::size_t>(r) * stride_ : nullptr;
      // A tight column outside the tree either ends the phase (free) or
      // brings its row into the tree; labels stay put meanwhile.
      find_column(scores, n_cols_, n_, [&](int32_t c, double v) {
        if (!(v == label + col_label_[c]) || in_col_tree_[c]) return false;
        if (col_mate_[c] == -1) {
          end_row = r;
          end_col = c;
          return true;
        }
        in_col_tree_[c] = 1;
        queue_[write++] = col_mate_[c];
        add_to_tree(col_mate_[c], r);
        return false;
      });
    }
    if (end_col >= 0) break;

    update_labels();
    // Rows already scanned need no second scan, because slack_ covers all of them; the queue
    // restarts with just the rows added below.
    write = 0;
    read = 0;
    for (int32_t c = 0; c < n_; ++c) {
      // The column that set delta has slack exactly 0, having been subtracted from itself, so this
      // test does not depend on rounding in the label sums.
      if (in_col_tree_[c] || !(slack_[c] == 0)) continue;
      if (col_mate_[c] == -1) {
        end_row = slack_row_[c];
        end_col = c;
        break;
      }
      in_col_tree_[c] = 1;
      const int32_t row = col_mate_[c];
      if (!in_row_tree_[row]) {
        queue_[write++] = row;
        add_to_tree(row, slack_row_[c]);
      }
    }
  }

  // Flip the alternating path from its free end back to the root.
  for (int32_t r = end_row, c = end_col; r != -2;) {
    // Each row takes the new column and hands its old one to its parent. If root 0 reached column
    // 1, held by row 1, and row 1 reached free column 2, row 1 takes 2 and row 0 takes 1.
    const int32_t next_col = row_mate_[r];
    col_mate_[c] = r;
    row_mate_[r] = c;
    r = parent_[r];
    c = next_col;
  }
}
