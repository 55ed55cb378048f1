// Maximum-score assignment by the Hungarian method (labels, slacks and a
// breadth-first alternating tree), O(n^3).
//
// Every decision between equally good assignments is fixed: the root of a
// phase is the lowest free row, tree rows are expanded first-in first-out,
// columns are scanned from 0 up and the first free one found ends the phase,
// and on equal slack the row that reached the column first keeps it.
// Tightness is tested exactly (score == row label + column label), so the
// floating-point operations below must keep their form and order.
//
// Work saved without changing any result:
// - A row that joins the tree lowers the slacks only when it is expanded, in
//   the same pass that looks for its tight columns. Rows are expanded in the
//   order they joined the tree and the labels do not move in between, so
//   every slack sees the same values in the same order; and when a free
//   column ends the phase first, the rows still queued never pay for a pass
//   over the columns (long chains of tight zero cells are common when one
//   side is padded with filler, or once rows have lost their few positive
//   cells). After a label update the scan for zero slacks works out what the
//   deferred rows would make of each column (take_zero_slacks_lazily).
// - A row that joins the tree in the scan for zero slacks after a label update
//   lowers the slacks at once (the rest of the scan reads them) and notes its
//   tight columns in the same pass; the labels stay put until it is expanded,
//   so its expansion takes them from the note instead of reading the row
//   again.
// - A pass over a row finds all its tight columns before any is taken, and
//   goes on past the free column that ends the phase; the slacks it writes
//   there are never read, since the next phase sets every slack afresh from
//   its root.
// - Slacks of tree columns are never read again in a phase, so they may go
//   stale; only tree rows and columns are cleared between phases.
// - The passes over the columns run in vector form where the processor has
//   one (SlackPasses), with the same operations on each column.
// - Filler columns score 0 against every row, and a free column's label never
//   moves (only tree columns move, and a free column in the tree ends the
//   phase), so the free filler columns all have the same label, tightness
//   and slack. Scans go up by column, so the lowest of them is the one taken
//   whenever one is: they are always a suffix of the columns, and the passes
//   stop after its first column (col_end); the rest are copies.
// - Scores come from row pointers, null for filler rows; filler columns are
//   scanned as zeros without looking at the matrix. A sparse matrix is read
//   once into an index of its non-zero cells and the passes run over zero
//   runs in between. A zero of either sign counts as zero there: it can only
//   change the sign of a zero label or slack, which no comparison sees.
//   A sparse table (PairScores) with few non-zero cells is read into the
//   same index straight from its stored cells, without rows of every cell;
//   one with many is expanded into rows and solved as a matrix.
// - Whether the non-zero cells are few enough for the index is judged over
//   the square problem: filler cells are zeros like any other.
// The shortcuts that compare values (least label, zero runs) need finite
// scores; any other matrix takes the plain paths.
#include "alignment/assignment/hungarian.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

namespace {

// Upper bound of one label update.
constexpr double kMaxDelta = 10000000.0;

// What expand_row does with the slacks of the row it expands.
constexpr int kSetSlack = 0;    // the root: every slack starts from it
constexpr int kLowerSlack = 1;  // a row whose slacks are not applied yet
constexpr int kKeepSlack = 2;   // a row that applied its slacks when it joined

// First entry of the ascending [first, last) above `value`: a binary search
// without branches on the data, which would mostly be mispredicted.
const int32_t* first_after(const int32_t* first, const int32_t* last, int32_t value) {
  int64_t count = last - first;
  while (count > 1) {
    const int64_t half = count / 2;
    first += (first[half - 1] <= value) * half;
    count -= half;
  }
  return first + (count == 1 && *first <= value);
}

// Rows whose tight columns, found when they join the tree after a label
// update, are kept for their expansion; rows with more are scanned again.
constexpr int32_t kMostKeptTight = 64;

}  // namespace

CHungarian::CHungarian(double** matrix)
    : matrix(matrix), passes(&slack_passes(slack_pass_form())) {}

CHungarian::CHungarian(const PairScores& scores)
    : matrix(scores.is_dense() ? scores.dense_rows() : nullptr),
      table(scores.is_dense() ? nullptr : &scores),
      passes(&slack_passes(slack_pass_form())) {}

CHungarian::~CHungarian() = default;

void CHungarian::hungarian(IdList rows, IdList cols) {
  init(rows, cols);
  total = 0.0;
  n_matched = 0;
  std::fill(row_mate.begin(), row_mate.end(), -1);
  std::fill(col_mate.begin(), col_mate.end(), -1);
  init_score_rows();
  if (index_only) {
    index_stored_cells();
    init_labels_from_index();
  } else {
    index_nonzero_cells();
    init_labels();
  }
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
  tight.assign(static_cast<size_t>(n) + SlackPasses::kTightSlack, 0);
  kept_first.assign(n, -1);
  kept_last.assign(n, -1);
}

double CHungarian::Cost(int32_t row, int32_t col) const {
  if (row_ids[row] == -1 || col_ids[col] == -1) return 0.0;
  if (row >= n_rows || col >= n_cols) return 0.0;
  return table != nullptr ? table->at(row, col) : matrix[row][col];
}

void CHungarian::init_score_rows() {
  score_row.assign(n, nullptr);
  index_only = false;
  if (table != nullptr) {
    if (sparse_table_indexable()) {
      index_only = true;
      return;
    }
    // Rows of every cell, filler columns zeroed, as for a matrix.
    masked_rows.reserve(n_rows);
    for (int32_t r = 0; r < n_rows; ++r) {
      if (row_ids[r] == -1) continue;
      std::vector<double>& copy = masked_rows.emplace_back(n_cols, 0.0);
      table->for_each_cell(r, [&](int32_t c, double v) {
        if (col_ids[c] != -1) copy[c] = v;
      });
      score_row[r] = copy.data();
    }
    return;
  }
  // A caller's column id of -1 makes that column filler: such rows are read
  // from copies with those cells zeroed, so the scans need no id tests.
  const bool masked = std::find(col_ids.begin(), col_ids.begin() + n_cols, -1) !=
                      col_ids.begin() + n_cols;
  if (masked) masked_rows.reserve(n_rows);
  for (int32_t r = 0; r < n_rows; ++r) {
    if (row_ids[r] == -1) continue;
    if (!masked) {
      score_row[r] = matrix[r];
      continue;
    }
    std::vector<double>& copy = masked_rows.emplace_back(n_cols, 0.0);
    for (int32_t c = 0; c < n_cols; ++c) copy[c] = Cost(r, c);
    score_row[r] = copy.data();
  }
}

bool CHungarian::sparse_table_indexable() const {
  int64_t count = 0;
  for (int32_t r = 0; r < n_rows; ++r) {
    if (row_ids[r] == -1) continue;
    for (int64_t k = table->row_begin(r); k < table->row_end(r); ++k) {
      const double v = table->values()[k];
      if (!std::isfinite(v)) return false;
      if (v != 0.0 && col_ids[table->columns()[k]] != -1) ++count;
    }
  }
  return count <= static_cast<int64_t>(n) * n / 8;
}

void CHungarian::index_stored_cells() {
  nonzero_start.assign(static_cast<size_t>(n) + 1, 0);
  nonzero_col.clear();
  nonzero_value.clear();
  for (int32_t r = 0; r < n; ++r) {
    if (scored(r)) {
      for (int64_t k = table->row_begin(r); k < table->row_end(r); ++k) {
        const int32_t c = table->columns()[k];
        const double v = table->values()[k];
        if (v == 0.0 || col_ids[c] == -1) continue;
        nonzero_col.push_back(c);
        nonzero_value.push_back(v);
      }
    }
    nonzero_start[r + 1] = static_cast<int64_t>(nonzero_col.size());
  }
  deferred_order.assign(n, 0);
  first_zero_cell.assign(n, INT_MAX);
  below_zero.assign(n, 0);
  cells_after_mate.assign(n, 0);
  lazy_scan = true;
}

// init_labels over the index: the cells between indexed ones are zeros, and
// a run of zeros acts on the label as one zero does.
void CHungarian::init_labels_from_index() {
  for (int32_t c = 0; c < n; ++c) col_label[c] = 0.0;
  for (int32_t r = 0; r < n; ++r) {
    double label = 0.0;
    int32_t from = 0;
    for (int64_t k = nonzero_start[r]; k < nonzero_start[r + 1]; ++k) {
      const int32_t c = nonzero_col[k];
      if (c > from && !(label > 0.0)) label = 0.0;
      if (!(label > nonzero_value[k])) label = nonzero_value[k];
      from = c + 1;
    }
    if (from < n && !(label > 0.0)) label = 0.0;
    row_label[r] = label;
  }
}

void CHungarian::index_nonzero_cells() {
  lazy_scan = false;
  nonzero_start.clear();
  int64_t count = 0;
  for (int32_t r = 0; r < n_rows; ++r) {
    const double* scores = score_row[r];
    if (!scores) continue;
    for (int32_t c = 0; c < n_cols; ++c) {
      if (!std::isfinite(scores[c])) return;
      if (scores[c] != 0.0) ++count;
    }
  }
  // On a dense matrix, going through each deferred row's cells would cost as
  // much as lowering the slacks.
  if (count > static_cast<int64_t>(n) * n / 8) return;
  nonzero_start.assign(static_cast<size_t>(n) + 1, 0);
  nonzero_col.clear();
  nonzero_col.reserve(count);
  nonzero_value.clear();
  nonzero_value.reserve(count);
  for (int32_t r = 0; r < n; ++r) {
    if (const double* scores = score_row[r]) {
      for (int32_t c = 0; c < n_cols; ++c) {
        if (scores[c] == 0.0) continue;
        nonzero_col.push_back(c);
        nonzero_value.push_back(scores[c]);
      }
    }
    nonzero_start[r + 1] = static_cast<int64_t>(nonzero_col.size());
  }
  deferred_order.assign(n, 0);
  first_zero_cell.assign(n, INT_MAX);
  below_zero.assign(n, 0);
  cells_after_mate.assign(n, 0);
  lazy_scan = true;
}

void CHungarian::init_labels() {
  for (int32_t c = 0; c < n; ++c) col_label[c] = 0.0;
  for (int32_t r = 0; r < n; ++r) {
    double label = 0.0;
    int32_t c = 0;
    if (const double* scores = score_row[r]) {
      for (; c < n_cols; ++c) {
        if (!(label > scores[c])) label = scores[c];
      }
    }
    // Every filler cell does the same to the label, so one stands for all.
    if (c < n && !(label > 0.0)) label = 0.0;
    row_label[r] = label;
  }
}

SlackColumns CHungarian::columns() {
  return {col_label.data(), slack.data(), slack_row.data(), in_col_tree.data()};
}

template <int kSlackUse>
int32_t CHungarian::slack_pass(const SlackRow& row, int32_t from, int32_t to, int32_t* found) {
  if (from >= to) return 0;
  if constexpr (kSlackUse == kSetSlack) return passes->set_slacks(row, columns(), from, to, found);
  if constexpr (kSlackUse == kLowerSlack) return passes->lower_slacks(row, columns(), from, to, found);
  return passes->find_tight(row, columns(), from, to, found);
}

template <int kSlackUse>
int32_t CHungarian::row_pass(int32_t r, int32_t from, int32_t to, int32_t* found) {
  const double* scores = score_row[r];
  const int32_t scored_end = scores ? std::clamp(n_cols, from, to) : from;
  const int32_t count = slack_pass<kSlackUse>({r, row_label[r], scores}, from, scored_end, found);
  return count + slack_pass<kSlackUse>({r, row_label[r], nullptr}, scored_end, to, found + count);
}

void CHungarian::add_to_tree(int32_t row, int32_t parent_row) {
  in_row_tree[row] = 1;
  parent[row] = parent_row;
  tree_rows.push_back(row);
  const int32_t count = row_pass<kLowerSlack>(row, 0, col_end, tight.data());
  // The labels stay put until the row is expanded, so these are the tight
  // columns it will find then.
  if (count > kMostKeptTight) {
    kept_first[row] = -1;
    return;
  }
  kept_first[row] = static_cast<int32_t>(kept_tight.size());
  kept_tight.insert(kept_tight.end(), tight.data(), tight.data() + count);
  kept_last[row] = static_cast<int32_t>(kept_tight.size());
}

int32_t CHungarian::expand_kept_row(int32_t r) {
  if (kept_first[r] < 0) return expand_row<kKeepSlack>(r);
  for (int32_t k = kept_first[r]; k < kept_last[r]; ++k) {
    const int32_t c = kept_tight[k];
    if (in_col_tree[c]) continue;
    if (col_mate[c] == -1) return c;
    take_column(c, r);
  }
  return -1;
}

void CHungarian::take_column(int32_t c, int32_t parent_row) {
  in_col_tree[c] = 1;
  tree_cols.push_back(c);
  const int32_t row = col_mate[c];
  queue[queue_end++] = row;
  in_row_tree[row] = 1;
  parent[row] = parent_row;
  tree_rows.push_back(row);
}

// Hands the tight columns found[0, count) outside the tree to `take`, in
// order, until it returns true (the phase ends). Taking a column changes
// neither the slacks nor the tightness of the others, so a pass may find all
// of a row's tight columns before any is taken.
template <typename Take>
bool CHungarian::take_tight(const int32_t* found, int32_t count, Take& take) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t c = found[i];
    if (!in_col_tree[c] && take(c)) return true;
  }
  return false;
}

template <int kSlackUse, typename Take>
bool CHungarian::expand_range(int32_t r, int32_t from, int32_t to, Take& take) {
  int32_t* const scratch = tight.data();
  if (nonzero_start.empty() || !scored(r))
    return take_tight(scratch, row_pass<kSlackUse>(r, from, to, scratch), take);
  // Sparse row: runs of zero cells between the indexed non-zero ones, so
  // the matrix row itself is barely read.
  const SlackRow zeros{r, row_label[r], nullptr};
  const int32_t* cols = nonzero_col.data();
  const int64_t last = nonzero_start[r + 1];
  int64_t k = from == 0 ? nonzero_start[r]
                        : first_after(cols + nonzero_start[r], cols + last, from - 1) - cols;
  for (; k < last && cols[k] < to; ++k) {
    const int32_t c = cols[k];
    if (take_tight(scratch, slack_pass<kSlackUse>(zeros, from, c, scratch), take)) return true;
    const double cost = nonzero_value[k];
    const double sum = row_label[r] + col_label[c];
    const double value = sum - cost;
    if constexpr (kSlackUse == kSetSlack) {
      slack[c] = value;
      slack_row[c] = r;
    } else if constexpr (kSlackUse == kLowerSlack) {
      if (value < slack[c]) {
        slack[c] = value;
        slack_row[c] = r;
      }
    }
    if (cost == sum && !in_col_tree[c] && take(c)) return true;
    from = c + 1;
  }
  return take_tight(scratch, slack_pass<kSlackUse>(zeros, from, to, scratch), take);
}

template <int kSlackUse>
int32_t CHungarian::expand_row(int32_t r) {
  int32_t end = -1;
  auto take_or_end = [&](int32_t c) {
    if (col_mate[c] == -1) {
      end = c;
      return true;
    }
    take_column(c, r);
    return false;
  };
  expand_range<kSlackUse>(r, 0, col_end, take_or_end);
  return end;
}

void CHungarian::update_labels() {
  const double delta = move_labels();
  passes->lower_outside(columns(), col_end, delta);
}

double CHungarian::move_labels() {
  const double delta = passes->least_outside(columns(), col_end, kMaxDelta);
  for (int32_t r : tree_rows) row_label[r] -= delta;
  for (int32_t c : tree_cols) col_label[c] += delta;
  return delta;
}

int32_t CHungarian::take_zero_slacks_eagerly(int32_t& end_row) {
  kept_tight.clear();
  for (int32_t c = passes->next_zero_outside(columns(), 0, col_end); c < col_end;
       c = passes->next_zero_outside(columns(), c + 1, col_end)) {
    if (col_mate[c] == -1) {
      end_row = slack_row[c];
      return c;
    }
    in_col_tree[c] = 1;
    tree_cols.push_back(c);
    const int32_t row = col_mate[c];
    if (!in_row_tree[row]) {
      queue[queue_end++] = row;
      add_to_tree(row, slack_row[c]);
    }
  }
  return -1;
}

// The same scan as take_zero_slacks_eagerly, but a row that joins the tree
// does not lower the slacks yet: it does so when it is expanded, which keeps
// the order in which rows lower them. Until then the scan works out what the
// slack of each later column would be. Lowering takes the minimum, so that
// value is the least of the stored slack and the values of the deferred rows.
// Only a least value of 0 or below can change what the scan does with a
// column (a positive one takes it exactly when the stored slack is 0, as if
// no row were deferred), so the scan looks only for those: over the deferred
// rows' zero cells the least label gives the least value (rounding is
// monotonic), so only rows whose label gives 0 or less with the least column
// label are kept by label; and the non-zero cells that give 0 or less are
// noted per column when their row is deferred (the labels stay put during the
// scan): the earliest row giving 0, and whether some row gives less. Below 0
// (labels drift by rounding, so this is common) the column is passed over
// whatever the least value is: it is not 0, and a stored slack not above it
// is not 0 either.
// The row credited with a zero slack is the first to reach it: the stored
// one if it already was 0, else the earliest deferred row giving 0.
// The label update's lowering of the slacks outside the tree is done here,
// column by column, so that a scan that ends the phase skips the rest.
int32_t CHungarian::take_zero_slacks_lazily(int32_t& end_row, double delta) {
  int32_t deferred = 0;
  int32_t end_col = -1;
  least_col_label = std::numeric_limits<double>::infinity();
  for (int32_t c = 0; c < col_end; ++c) least_col_label = std::min(least_col_label, col_label[c]);
  for (int32_t c = 0; c < col_end && end_col < 0; ++c) {
    if (!in_col_tree[c]) end_col = take_if_zero_lazily(c, delta, deferred, end_row);
  }
  for (int32_t col : noted_cols) {
    first_zero_cell[col] = INT_MAX;
    below_zero[col] = 0;
  }
  noted_cols.clear();
  deferred_by_label.clear();
  return end_col;
}

int32_t CHungarian::take_if_zero_lazily(int32_t c, double delta, int32_t& deferred,
                                        int32_t& end_row) {
  slack[c] -= delta;
  int32_t owner = slack_row[c];
  if (deferred > 0 && below_zero[c]) return -1;
  const double value =
      deferred > 0 ? least_deferred_value(c) : std::numeric_limits<double>::infinity();
  if (value < slack[c]) {
    if (value != 0.0) return -1;
    owner = queue[first_deferred_giving_zero(c)];
  } else if (slack[c] != 0.0) {
    return -1;
  }
  if (col_mate[c] == -1) {
    end_row = owner;
    return c;
  }
  in_col_tree[c] = 1;
  tree_cols.push_back(c);
  const int32_t row = col_mate[c];
  if (in_row_tree[row]) return -1;
  queue[queue_end++] = row;
  in_row_tree[row] = 1;
  parent[row] = owner;
  tree_rows.push_back(row);
  deferred_order[row] = deferred++;
  defer_row(row);
  return -1;
}

void CHungarian::defer_row(int32_t row) {
  const double label = row_label[row];
  if (label + least_col_label - 0.0 <= 0.0) deferred_by_label[label].push_back(row);
  if (!scored(row)) return;
  const int32_t* cols = nonzero_col.data();
  const int64_t end = nonzero_start[row + 1];
  for (int64_t k = cells_after_mate[row]; k < end; ++k) {
    const int32_t c = cols[k];
    const double value = label + col_label[c] - nonzero_value[k];
    if (!(value <= 0.0)) continue;
    if (first_zero_cell[c] == INT_MAX && !below_zero[c]) noted_cols.push_back(c);
    if (value != 0.0)
      below_zero[c] = 1;
    else if (first_zero_cell[c] == INT_MAX)
      first_zero_cell[c] = deferred_order[row];
  }
}

bool CHungarian::has_nonzero_cell(int32_t r, int32_t c) const {
  return scored(r) && std::binary_search(nonzero_col.data() + nonzero_start[r],
                                         nonzero_col.data() + nonzero_start[r + 1], c);
}

double CHungarian::least_deferred_value(int32_t c) const {
  double value = std::numeric_limits<double>::infinity();
  for (const auto& [label, rows] : deferred_by_label) {
    const double zero_cell = label + col_label[c] - 0.0;
    if (zero_cell > 0.0) break;
    const bool any = std::any_of(rows.begin(), rows.end(),
                                 [&](int32_t r) { return !has_nonzero_cell(r, c); });
    if (!any) continue;
    value = zero_cell;
    break;
  }
  if (first_zero_cell[c] != INT_MAX && 0.0 < value) value = 0.0;
  return value;
}

int32_t CHungarian::first_deferred_giving_zero(int32_t c) const {
  int32_t first = first_zero_cell[c];
  for (const auto& [label, rows] : deferred_by_label) {
    const double zero_cell = label + col_label[c] - 0.0;
    if (zero_cell > 0.0) break;
    if (zero_cell != 0.0) continue;
    const auto kept = std::find_if(rows.begin(), rows.end(),
                                   [&](int32_t r) { return !has_nonzero_cell(r, c); });
    if (kept != rows.end()) first = std::min(first, deferred_order[*kept]);
  }
  return first;
}

void CHungarian::augment() {
  // One queue serves every phase: a phase never holds more than n rows.
  try {
    queue.assign(n, 0);
    tree_rows.reserve(n);
    tree_cols.reserve(n);
  } catch (const std::bad_alloc&) {
    std::printf("not enough memory\n");
    return;
  }
  first_free = 0;
  col_end = n_cols < n ? n_cols + 1 : n;
  while (n_matched < n) run_phase();
}

void CHungarian::run_phase() {
  for (int32_t r : tree_rows) in_row_tree[r] = 0;
  for (int32_t c : tree_cols) in_col_tree[c] = 0;
  tree_rows.clear();
  tree_cols.clear();

  // Matched rows stay matched, so the lowest free row only moves up.
  while (row_mate[first_free] != -1) ++first_free;
  const int32_t root = first_free;
  in_row_tree[root] = 1;
  parent[root] = -2;
  tree_rows.push_back(root);
  queue[0] = root;
  queue_end = 1;
  queue_applied = 1;

  int32_t end_row = root;
  int32_t end_col = expand_row<kSetSlack>(root);
  int32_t next = 1;
  while (end_col < 0) {
    while (next < queue_end) {
      const int32_t r = queue[next];
      end_col = next < queue_applied ? expand_kept_row(r) : expand_row<kLowerSlack>(r);
      ++next;
      if (end_col >= 0) {
        end_row = r;
        break;
      }
    }
    if (end_col >= 0) break;

    queue_end = 0;
    next = 0;
    if (lazy_scan) {
      end_col = take_zero_slacks_lazily(end_row, move_labels());
      queue_applied = 0;
    } else {
      update_labels();
      end_col = take_zero_slacks_eagerly(end_row);
      queue_applied = queue_end;
    }
  }

  // Flip the alternating path from its free end back to the root.
  ++n_matched;
  if (end_col >= n_cols && col_end < n) ++col_end;  // it was the first free filler column
  for (int32_t r = end_row, c = end_col; r != -2;) {
    const int32_t next_col = row_mate[r];
    col_mate[c] = r;
    row_mate[r] = c;
    if (lazy_scan && scored(r)) {
      const int32_t* cols = nonzero_col.data();
      cells_after_mate[r] =
          first_after(cols + nonzero_start[r], cols + nonzero_start[r + 1], c) - cols;
    }
    r = parent[r];
    c = next_col;
  }
}
