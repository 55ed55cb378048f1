/*
 * Pairs rows with columns one to one for the largest total score. Each row and column carries a
 * label, and a pair may be matched only when its two labels sum exactly to its score. The entry
 * function pads the problem to a square, sets starting labels and runs one phase per row; each
 * phase adds one match and leaves its labels and mates for the next.
 */
#include "hungarian_reference.hpp"

#include <algorithm>

namespace {

// The solver's whole state, one array per quantity, cell scores through cost().
struct Solver {
  double** matrix;
  double max_delta;
  int32_t n_rows, n_cols, n;
  std::vector<int32_t> row_ids, col_ids, row_mate, col_mate, slack_row, parent;
  std::vector<double> row_label, col_label, slack;
  std::vector<uint8_t> in_row_tree, in_col_tree;

  // Filler ids are tested first, so padded rows and columns score 0 without touching the matrix.
  double cost(int32_t r, int32_t c) const {
    if (row_ids[r] == -1 || col_ids[c] == -1) return 0.0;
    if (r >= n_rows || c >= n_cols) return 0.0;
    return matrix[r][c];
  }

  void add_to_tree(int32_t row, int32_t parent_row) {
    in_row_tree[row] = 1;
    parent[row] = parent_row;
    for (int32_t c = 0; c < n; ++c) {
      const double value = row_label[row] + col_label[c] - cost(row, c);
      // Strict comparison: on a tie the row that joined the tree earlier stays in slack_row, which
      // decides the path taken later.
      if (value < slack[c]) {
        slack[c] = value;
        slack_row[c] = row;
      }
    }
  }

  void update_labels() {
    // Starting from max_delta caps the step, so an update may leave no column tight; phase() then
    // simply updates again.
    double delta = max_delta;
    for (int32_t c = 0; c < n; ++c)
      if (!in_col_tree[c] && !(slack[c] > delta)) delta = slack[c];
    for (int32_t r = 0; r < n; ++r)
      if (in_row_tree[r]) row_label[r] -= delta;
    for (int32_t c = 0; c < n; ++c)
      if (in_col_tree[c]) col_label[c] += delta;
    for (int32_t c = 0; c < n; ++c)
      if (!in_col_tree[c]) slack[c] -= delta;
  }

  // One phase: grows a tree from the lowest free row until a free column is
  // tight, then flips the path.
  void phase() {
    std::fill(in_row_tree.begin(), in_row_tree.end(), 0);
    std::fill(in_col_tree.begin(), in_col_tree.end(), 0);
    std::fill(parent.begin(), parent.end(), -1);
    int32_t root = 0;
    while (row_mate[root] != -1) ++root;
    std::vector<int32_t> queue(n);
    int32_t write = 0, read = 0;
    queue[write++] = root;
    parent[root] = -2;
    in_row_tree[root] = 1;
    for (int32_t c = 0; c < n; ++c) {
      slack[c] = row_label[root] + col_label[c] - cost(root, c);
      slack_row[c] = root;
    }
    int32_t end_row = -1, end_col = -1;
    while (end_col < 0) {
      while (read < write && end_col < 0) {
        const int32_t r = queue[read++];
        for (int32_t c = 0; c < n; ++c) {
          if (!(cost(r, c) == row_label[r] + col_label[c]) || in_col_tree[c]) continue;
          if (col_mate[c] == -1) {
            end_row = r;
            end_col = c;
            break;
          }
          in_col_tree[c] = 1;
          queue[write++] = col_mate[c];
          add_to_tree(col_mate[c], r);
        }
      }
      if (end_col >= 0) break;
      update_labels();
      write = read = 0;
      // Tightness is read from slack here because the smallest slack minus itself is exactly 0,
      // while re-adding the labels could round.
      for (int32_t c = 0; c < n; ++c) {
        if (in_col_tree[c] || !(slack[c] == 0)) continue;
        if (col_mate[c] == -1) {
          end_row = slack_row[c];
          end_col = c;
          break;
        }
        in_col_tree[c] = 1;
        if (!in_row_tree[col_mate[c]]) {
          queue[write++] = col_mate[c];
          add_to_tree(col_mate[c], slack_row[c]);
        }
      }
    }
    // Each row on the path hands its old column to its parent, up to the root's -2. With rows
    // {0.9, 0.5, 0.1} and {0.8, 0.2, 0.0}, row 1 wants column 0, held by row 0; after a delta of
    // 0.4 row 0 moves to column 1 and row 1 gets column 0.
    for (int32_t r = end_row, c = end_col; r != -2;) {
      const int32_t next = row_mate[r];
      col_mate[c] = r;
      row_mate[r] = c;
      r = parent[r];
      c = next;
    }
  }
};

}  // namespace

ReferenceAssignment reference_assignment(double** matrix, const std::vector<int32_t>& rows,
                                         const std::vector<int32_t>& cols, double max_delta) {
  Solver s;
  s.matrix = matrix;
  s.max_delta = max_delta;
  s.n_rows = static_cast<int32_t>(rows.size());
  s.n_cols = static_cast<int32_t>(cols.size());
  s.n = std::max(s.n_rows, s.n_cols);
  const int32_t n = s.n;
  s.row_ids.assign(n, -1);
  s.col_ids.assign(n, -1);
  std::copy(rows.begin(), rows.end(), s.row_ids.begin());
  std::copy(cols.begin(), cols.end(), s.col_ids.begin());
  s.row_mate.assign(n, -1);
  s.col_mate.assign(n, -1);
  s.slack_row.assign(n, 0);
  s.parent.assign(n, -1);
  s.row_label.assign(n, 0.0);
  s.col_label.assign(n, 0.0);
  s.slack.assign(n, 0.0);
  s.in_row_tree.assign(n, 0);
  s.in_col_tree.assign(n, 0);
  for (int32_t r = 0; r < n; ++r) {
    // With column labels at 0, a row's label starts at its largest score, and never below 0, so no
    // slack starts negative.
    double label = 0.0;
    for (int32_t c = 0; c < n; ++c)
      if (!(label > s.cost(r, c))) label = s.cost(r, c);
    s.row_label[r] = label;
  }
  for (int32_t k = 0; k < n; ++k) s.phase();
  ReferenceAssignment result;
  for (int32_t r = 0; r < n; ++r) result.total += s.cost(r, s.row_mate[r]);
  result.map = s.row_mate;
  return result;
}
