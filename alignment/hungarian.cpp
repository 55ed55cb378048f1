// Maximum-score assignment by the Hungarian method (labels, slacks and a
// breadth-first alternating tree), O(n^3).
//
// Every decision between equally good assignments is fixed: the root of a
// phase is the lowest free row, tree rows are expanded first-in first-out,
// columns are scanned from 0 up and the first free one found ends the phase,
// and on equal slack the row that reached the column first keeps it.
// Tightness is tested exactly (score == row label + column label), so the
// floating-point operations below must keep their order.
#include "alignment/hungarian.hpp"

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// Upper bound of one label update.
constexpr double kMaxDelta = 10000000.0;

}  // namespace

CHungarian::CHungarian(double** matrix) : matrix(matrix) {}

CHungarian::~CHungarian() = default;

void CHungarian::hungarian(IdList rows, IdList cols) {
  init(rows, cols);
  total = 0.0;
  n_matched = 0;
  std::fill(row_mate.begin(), row_mate.end(), -1);
  std::fill(col_mate.begin(), col_mate.end(), -1);
  init_labels();
  augment();
  for (int32_t r = 0; r < n; ++r) {
    // A row left unmatched (only after running out of memory) adds nothing.
    if (row_mate[r] >= 0) total += Cost(r, row_mate[r]);
  }
}

int32_t* CHungarian::get_map() { return row_mate.data(); }

double CHungarian::get_score_mapping() const { return total; }

void CHungarian::init(const IdList& rows, const IdList& cols) {
  n_rows = static_cast<int32_t>(rows.size());
  n_cols = static_cast<int32_t>(cols.size());
  n = std::max(n_rows, n_cols);
  row_ids.assign(n, -1);
  col_ids.assign(n, -1);
  std::copy(rows.begin(), rows.end(), row_ids.begin());
  std::copy(cols.begin(), cols.end(), col_ids.begin());
  row_mate.assign(n, 0);
  col_mate.assign(n, 0);
  row_label.assign(n, 0.0);
  col_label.assign(n, 0.0);
  in_row_tree.assign(n, 0);
  in_col_tree.assign(n, 0);
  slack.assign(n, 0.0);
  slack_row.assign(n, 0);
  parent.assign(n, 0);
}

double CHungarian::Cost(int32_t row, int32_t col) const {
  if (row_ids[row] == -1 || col_ids[col] == -1) return 0.0;
  if (row >= n_rows || col >= n_cols) return 0.0;
  return matrix[row][col];
}

void CHungarian::init_labels() {
  for (int32_t c = 0; c < n; ++c) col_label[c] = 0.0;
  for (int32_t r = 0; r < n; ++r) {
    double label = 0.0;
    for (int32_t c = 0; c < n; ++c) {
      const double cost = Cost(r, c);
      if (!(label > cost)) label = cost;
    }
    row_label[r] = label;
  }
}

void CHungarian::add_to_tree(int32_t row, int32_t parent_row) {
  in_row_tree[row] = 1;
  parent[row] = parent_row;
  for (int32_t c = 0; c < n; ++c) {
    const double value = row_label[row] + col_label[c] - Cost(row, c);
    if (value < slack[c]) {
      slack[c] = value;
      slack_row[c] = row;
    }
  }
}

void CHungarian::update_labels() {
  double delta = kMaxDelta;
  for (int32_t c = 0; c < n; ++c) {
    if (!in_col_tree[c] && !(slack[c] > delta)) delta = slack[c];
  }
  for (int32_t r = 0; r < n; ++r) {
    if (in_row_tree[r]) row_label[r] -= delta;
  }
  for (int32_t c = 0; c < n; ++c) {
    if (in_col_tree[c]) col_label[c] += delta;
  }
  for (int32_t c = 0; c < n; ++c) {
    if (!in_col_tree[c]) slack[c] -= delta;
  }
}

void CHungarian::augment() {
  // One queue serves every phase: a phase never holds more than n rows.
  std::vector<int32_t> queue;
  try {
    queue.resize(n);
  } catch (const std::bad_alloc&) {
    std::printf("not enough memory\n");
    return;
  }
  while (n_matched < n) {
    std::fill(in_row_tree.begin(), in_row_tree.end(), 0);
    std::fill(in_col_tree.begin(), in_col_tree.end(), 0);
    std::fill(parent.begin(), parent.end(), -1);

    int32_t root = 0;
    while (row_mate[root] != -1) ++root;
    int32_t write = 0;
    int32_t read = 0;
    queue[write++] = root;
    parent[root] = -2;
    in_row_tree[root] = 1;
    for (int32_t c = 0; c < n; ++c) {
      slack[c] = row_label[root] + col_label[c] - Cost(root, c);
      slack_row[c] = root;
    }

    int32_t end_row = -1;
    int32_t end_col = -1;
    for (;;) {
      while (read < write && end_col < 0) {
        const int32_t r = queue[read++];
        for (int32_t c = 0; c < n; ++c) {
          if (in_col_tree[c] || Cost(r, c) != row_label[r] + col_label[c]) continue;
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
      for (int32_t c = 0; c < n; ++c) {
        if (in_col_tree[c] || slack[c] != 0.0) continue;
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
      if (end_col >= 0) break;
    }

    // Flip the alternating path from its free end back to the root.
    ++n_matched;
    for (int32_t r = end_row, c = end_col; r != -2;) {
      const int32_t next_col = row_mate[r];
      col_mate[c] = r;
      row_mate[r] = c;
      r = parent[r];
      c = next_col;
    }
  }
}
