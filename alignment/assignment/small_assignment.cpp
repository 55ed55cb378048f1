// The method, its tie-breaks and exactness rules are those of assignment.hpp,
// whose shared pieces this solver uses; the work saved, without changing any
// result:
//
// - Arrays are kept between problems; only the rows and columns of the
//   current tree are cleared between phases.
// - A row that joins the tree lowers the slacks when it is expanded, in the
//   same pass that looks for its tight columns, not when it joins. Rows are
//   expanded in the order they joined, and the labels do not move in
//   between, so every slack sees the same values in the same order; a phase
//   that ends first never pays for the rows still queued.
// - After a label update, the scan for zero slacks works out what the rows
//   it brings into the tree would make of each later column, instead of
//   lowering every slack at once: the stored slack, then each such row in
//   turn, a row winning only with a strictly smaller value. On a filler
//   column every row scores 0, so the least of those values comes from the
//   least label among them (rounding is monotonic); the rows are looked at
//   one by one only when that value wins.
// - Free filler columns all score 0, keep label 0 and share one slack, and
//   scans go up by column, so the lowest of them is the one taken whenever
//   one is: passes stop after it (col_end_), the rest being copies.
//
// Without these shortcuts, filling up the shorter side costs the cube of
// the longer one: rows matched to filler columns end at label 0, and every
// later phase brings all of them back into its tree at once.
#include "alignment/assignment/small_assignment.hpp"

#include <algorithm>
#include <cmath>

#include "alignment/assignment/assignment.hpp"

namespace {

// Cells up to this magnitude keep every label, slack and sum finite.
constexpr double kLargestCell = 1e300;

}  // namespace

void SmallAssignment::solve(const double* cells, int32_t n_rows, int32_t n_cols,
                            std::size_t stride) {
  cells_ = cells;
  stride_ = stride;
  n_rows_ = n_rows;
  n_cols_ = n_cols;
  n_ = std::max(n_rows, n_cols);
  const auto n = static_cast<std::size_t>(n_);
  if (row_mate_.size() < n) {
    for (auto* v : {&row_mate_, &col_mate_, &slack_row_, &parent_, &queue_, &tree_rows_, &tree_cols_})
      v->resize(n);
    for (auto* v : {&row_label_, &col_label_, &slack_}) v->resize(n);
    in_row_tree_.resize(n);
    in_col_tree_.resize(n);
  }
  int32_t* row_mate = row_mate_.data();
  int32_t* col_mate = col_mate_.data();
  double* col_label = col_label_.data();
  uint8_t* in_row_tree = in_row_tree_.data();
  uint8_t* in_col_tree = in_col_tree_.data();
  for (int32_t k = 0; k < n_; ++k) {
    row_mate[k] = -1;
    col_mate[k] = -1;
    col_label[k] = 0.0;
    in_row_tree[k] = 0;
    in_col_tree[k] = 0;
  }
  n_tree_rows_ = 0;
  n_tree_cols_ = 0;
  first_free_ = 0;
  col_end_ = assignment::first_pass_end(n_cols, n_);
  bool bounded = true;
  for (int32_t r = 0; r < n_rows_; ++r) {
    const double* scores = row_scores(r);
    for (int32_t c = 0; c < n_cols_; ++c) bounded &= std::fabs(scores[c]) <= kLargestCell;
  }
  bounded_ = bounded;
  init_labels();
  for (int32_t matched = 0; matched < n_; ++matched) phase();
  double total = 0.0;
  for (int32_t r = 0; r < n_; ++r) total += cost(r, row_mate[r]);
  total_ = total;
}

void SmallAssignment::init_labels() {
  double* row_label = row_label_.data();
  for (int32_t r = 0; r < n_; ++r)
    row_label[r] = assignment::initial_row_label(row_scores(r), n_cols_, n_);
}

template <bool kRoot>
int32_t SmallAssignment::expand(int32_t r, int32_t& write) {
  const double label = row_label_[r];
  const double* scores = row_scores(r);
  const int32_t col_end = col_end_;
  const int32_t scored_end = scores != nullptr ? std::min(n_cols_, col_end) : 0;
  const double* col_label = col_label_.data();
  double* slack = slack_.data();
  int32_t* slack_row = slack_row_.data();
  const uint8_t* in_col_tree = in_col_tree_.data();
  const int32_t* col_mate = col_mate_.data();
  for (int32_t c = 0; c < col_end; ++c) {
    const double v = c < scored_end ? scores[c] : 0.0;
    const double sum = label + col_label[c];
    const double value = sum - v;
    if (kRoot) {
      slack[c] = value;
      slack_row[c] = r;
    } else {
      const bool lower = assignment::lowers(value, slack[c]);
      slack[c] = lower ? value : slack[c];
      slack_row[c] = lower ? r : slack_row[c];
    }
    if (!assignment::tight(v, sum) || in_col_tree[c]) continue;
    const int32_t row = col_mate[c];
    if (row == -1) return c;
    // Column c joins the tree, and its row is queued below r.
    add_tree_column(c);
    add_tree_row(row, r, write);
  }
  return -1;
}

double SmallAssignment::move_labels() {
  const double* slack = slack_.data();
  const uint8_t* in_col_tree = in_col_tree_.data();
  double delta = assignment::kMaxDelta;
  for (int32_t c = 0; c < col_end_; ++c) {
    delta = !in_col_tree[c] ? assignment::least_slack(delta, slack[c]) : delta;
  }
  assignment::move_tree_labels(row_label_.data(), col_label_.data(), tree_rows_.data(),
                               n_tree_rows_, tree_cols_.data(), n_tree_cols_, delta);
  return delta;
}

int32_t SmallAssignment::take_zero_slacks(double delta, int32_t& end_row, int32_t& write) {
  // The rows that joined in this scan are queue_[0, write), and they have
  // not lowered the slacks yet.
  const double* row_label = row_label_.data();
  const double* col_label = col_label_.data();
  double* slack = slack_.data();
  const int32_t* slack_row = slack_row_.data();
  const uint8_t* in_col_tree = in_col_tree_.data();
  const uint8_t* in_row_tree = in_row_tree_.data();
  const int32_t* col_mate = col_mate_.data();
  const int32_t* queue = queue_.data();
  const int32_t col_end = col_end_;
  const int32_t n_cols = n_cols_;
  double least_label = 0.0;
  for (int32_t c = 0; c < col_end; ++c) {
    if (in_col_tree[c]) continue;
    slack[c] -= delta;
    double value = slack[c];
    int32_t owner = slack_row[c];
    if (write > 0) {
      if (c >= n_cols && bounded_ && !(least_label + col_label[c] - 0.0 < value)) {
        // A filler column: no row that joined gives it less than its slack.
      } else {
        for (int32_t k = 0; k < write; ++k) {
          const int32_t d = queue[k];
          const double v = row_label[d] + col_label[c] - cost(d, c);
          if (assignment::lowers(v, value)) {
            value = v;
            owner = d;
          }
        }
      }
    }
    if (!(value == 0)) continue;
    const int32_t row = col_mate[c];
    if (row == -1) {
      end_row = owner;
      return c;
    }
    add_tree_column(c);
    if (in_row_tree[row]) continue;
    if (write == 0 || row_label[row] < least_label) least_label = row_label[row];
    add_tree_row(row, owner, write);
  }
  return -1;
}

void SmallAssignment::phase() {
  uint8_t* in_row_tree = in_row_tree_.data();
  uint8_t* in_col_tree = in_col_tree_.data();
  for (int32_t k = 0; k < n_tree_rows_; ++k) in_row_tree[tree_rows_[k]] = 0;
  for (int32_t k = 0; k < n_tree_cols_; ++k) in_col_tree[tree_cols_[k]] = 0;
  n_tree_rows_ = 0;
  n_tree_cols_ = 0;

  int32_t* row_mate = row_mate_.data();
  first_free_ = assignment::lowest_free_row(row_mate, first_free_);
  const int32_t root = first_free_;
  int32_t write = 0;
  add_tree_row(root, -2, write);

  int32_t end_row = root;
  int32_t end_col = expand<true>(root, write);
  int32_t read = 1;
  while (end_col < 0) {
    while (read < write) {
      const int32_t r = queue_[read++];
      end_col = expand<false>(r, write);
      if (end_col >= 0) {
        end_row = r;
        break;
      }
    }
    if (end_col >= 0) break;
    // Every queued row has lowered the slacks: the labels can move.
    write = 0;
    read = 0;
    end_col = take_zero_slacks(move_labels(), end_row, write);
  }

  col_end_ = assignment::pass_end_after(col_end_, end_col, n_cols_, n_);
  assignment::flip_path(row_mate, col_mate_.data(), parent_.data(), end_row, end_col,
                        [](int32_t, int32_t) {});
}
