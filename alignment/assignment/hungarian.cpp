// Maximum-score assignment by the Hungarian method (labels, slacks and a
// breadth-first alternating tree), O(n^3), with the tie-breaks and exactness
// rules of assignment.hpp: the floating-point operations below must keep
// their form and order.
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
//   deferred rows would make of each column (DeferredRows).
// - Without an index, a row that joins the tree in the scan for zero slacks
//   after a label update lowers the slacks at once (the rest of the scan
//   reads them) and notes its tight columns in the same pass (KeptTight).
// - A pass over a row finds all its tight columns before any is taken, and
//   goes on past the free column that ends the phase; the slacks it writes
//   there are never read, since the next phase sets every slack afresh from
//   its root.
// - Slacks of tree columns are never read again in a phase, so they may go
//   stale; only tree rows and columns are cleared between phases.
// - The passes over the columns run in vector form where the processor has
//   one (SlackPasses), with the same operations on each column.
// - Free filler columns are copies of one another: passes stop after the
//   first of them (col_end; see assignment::first_pass_end).
// - Scores come from row pointers, null for filler rows (ScoreRows); filler
//   columns are scanned as zeros without looking at the matrix. A finite,
//   sparse problem is read once into an index of its non-zero cells
//   (NonzeroIndex) and the passes run over zero runs in between. A sparse
//   table (PairScores) with few non-zero cells is indexed straight from its
//   stored cells, without rows of every cell; one with many is expanded into
//   rows and solved as a matrix.
// - With pruning on (SolverOptions; by default on problems read as rows of
//   at least kScreenedCells cells), a pass leaves unread the blocks of
//   columns in which it can change nothing (BlockScreen), and a column that
//   joins the tree gets a slack of -infinity, so that the screen passes
//   over it.
// The shortcuts that compare values (least label, zero runs, block screen)
// need finite scores; any other matrix takes the plain paths.
#include "alignment/assignment/hungarian.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

#include "alignment/assignment/assignment.hpp"

namespace {

// What expand_row does with the slacks of the row it expands.
constexpr int kSetSlack = 0;    // the root: every slack starts from it
constexpr int kLowerSlack = 1;  // a row whose slacks are not applied yet
constexpr int kKeepSlack = 2;   // a row that applied its slacks when it joined

// Cells from which a problem read as rows is screened by default: 128 MB of
// scores.
constexpr int64_t kScreenedCells = int64_t{1} << 24;

}  // namespace

CHungarian::CHungarian(double** matrix, assignment::SolverOptions options)
    : matrix(matrix), passes(&slack_passes(slack_pass_form())), options(options) {}

CHungarian::CHungarian(const PairScores& scores, assignment::SolverOptions options)
    : matrix(scores.is_dense() ? scores.dense_rows() : nullptr),
      table(scores.is_dense() ? nullptr : &scores),
      passes(&slack_passes(slack_pass_form())),
      options(options) {}

CHungarian::~CHungarian() = default;

void CHungarian::hungarian(IdList rows, IdList cols) {
  init(rows, cols);
  total = 0.0;
  n_matched = 0;
  std::fill(row_mate.begin(), row_mate.end(), -1);
  std::fill(col_mate.begin(), col_mate.end(), -1);
  read_cells();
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
  tight.assign(static_cast<size_t>(n) + SlackPasses::kTightSlack, 0);
  kept.resize(n);
}

double CHungarian::Cost(int32_t row, int32_t col) const {
  if (row_ids[row] == -1 || col_ids[col] == -1) return 0.0;
  if (row >= n_rows || col >= n_cols) return 0.0;
  return table != nullptr ? table->at(row, col) : matrix[row][col];
}

void CHungarian::read_cells() {
  index_only = table != nullptr && NonzeroIndex::fits(*table, row_ids, col_ids, n_rows, n);
  if (index_only) {
    rows.none(n);
    index.index_table(*table, row_ids, col_ids, n_rows, n);
  } else {
    if (table != nullptr)
      rows.from_table(*table, row_ids, col_ids, n_rows, n_cols, n);
    else
      rows.from_matrix(matrix, row_ids, col_ids, n_rows, n_cols, n);
    index.index_rows(rows, n_rows, n_cols, n);
  }
  if (index.built()) deferred.prepare(index, n);
  // Only a problem read as rows is pruned: through the index, the passes
  // read no cells over the zero runs, and the screen would cost what it saves.
  pruned = !index.built() && wants_pruning() && screen.build(rows, n_rows, n_cols, n);
  max_delta = assignment::delta_cap(options, options.uncapped_beyond_cap ? largest_cell() : 0.0);
}

bool CHungarian::wants_pruning() const {
  switch (options.pruning) {
    case assignment::SolverOptions::Pruning::kOn:
      return true;
    case assignment::SolverOptions::Pruning::kOff:
      return false;
    case assignment::SolverOptions::Pruning::kAuto:
      break;
  }
  // By default only problems whose cells lie far beyond the caches: there
  // a pass waits on memory, and the screen saves most of its reads; on
  // smaller ones it costs about what it saves (docs/benchmarks.md).
  return static_cast<int64_t>(n_rows) * n_cols >= kScreenedCells;
}

double CHungarian::largest_cell() const {
  double largest = 0.0;
  auto note = [&](double cell) { largest = std::fabs(cell) > largest ? std::fabs(cell) : largest; };
  if (index_only) {
    const int64_t cells = n > 0 ? index.end(n - 1) : 0;
    for (int64_t k = 0; k < cells; ++k) note(index.values()[k]);
    return largest;
  }
  for (int32_t r = 0; r < n; ++r) {
    if (const double* scores = rows.row(r)) {
      for (int32_t c = 0; c < n_cols; ++c) note(scores[c]);
    }
  }
  return largest;
}

void CHungarian::init_labels() {
  for (int32_t c = 0; c < n; ++c) col_label[c] = 0.0;
  for (int32_t r = 0; r < n; ++r) {
    row_label[r] = index_only ? index.initial_label(r, n)
                              : assignment::initial_row_label(rows.row(r), n_cols, n);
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
  const double* scores = rows.row(r);
  const int32_t scored_end = scores ? std::clamp(n_cols, from, to) : from;
  const int32_t count = scored_pass<kSlackUse>({r, row_label[r], scores}, from, scored_end, found);
  return count + slack_pass<kSlackUse>({r, row_label[r], nullptr}, scored_end, to, found + count);
}

template <int kSlackUse>
int32_t CHungarian::scored_pass(const SlackRow& row, int32_t from, int32_t to, int32_t* found) {
  if constexpr (kSlackUse != kSetSlack) {
    const ScreenBlocks blocks = pruned ? screen.for_row(row.row) : ScreenBlocks{};
    if (blocks.row_max != nullptr && from < to) {
      const auto screened =
          kSlackUse == kLowerSlack ? passes->screened_lower : passes->screened_tight;
      return screened(row, columns(), blocks, from, to, found);
    }
  }
  return slack_pass<kSlackUse>(row, from, to, found);
}

void CHungarian::add_to_tree(int32_t row, int32_t parent_row) {
  in_row_tree[row] = 1;
  parent[row] = parent_row;
  tree_rows.push_back(row);
  kept.keep(row, tight.data(), row_pass<kLowerSlack>(row, 0, col_end, tight.data()));
}

int32_t CHungarian::expand_kept_row(int32_t r) {
  if (!kept.kept(r)) return expand_row<kKeepSlack>(r);
  for (const int32_t* k = kept.begin(r); k != kept.end(r); ++k) {
    const int32_t c = *k;
    if (in_col_tree[c]) continue;
    if (col_mate[c] == -1) return c;
    take_column(c, r);
  }
  return -1;
}

void CHungarian::column_into_tree(int32_t c) {
  in_col_tree[c] = 1;
  tree_cols.push_back(c);
  // A tree column's slack is never read again in the phase: at -infinity
  // it lets the screened passes pass over the column unless it is tight.
  if (pruned) slack[c] = -std::numeric_limits<double>::infinity();
}

void CHungarian::take_column(int32_t c, int32_t parent_row) {
  column_into_tree(c);
  const int32_t row = col_mate[c];
  queue[queue_end++] = row;
  in_row_tree[row] = 1;
  parent[row] = parent_row;
  tree_rows.push_back(row);
}

// Taking a column changes neither the slacks nor the tightness of the
// others, so a pass may find all of a row's tight columns before any is
// taken.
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
  if (!index.built() || !scored(r))
    return take_tight(scratch, row_pass<kSlackUse>(r, from, to, scratch), take);
  // Sparse row: runs of zero cells between the indexed non-zero ones, so
  // the matrix row itself is barely read.
  const SlackRow zeros{r, row_label[r], nullptr};
  const int32_t* cols = index.cols();
  const double* values = index.values();
  const int64_t last = index.end(r);
  int64_t k = from == 0 ? index.begin(r) : index.first_after(r, from - 1);
  for (; k < last && cols[k] < to; ++k) {
    const int32_t c = cols[k];
    if (take_tight(scratch, slack_pass<kSlackUse>(zeros, from, c, scratch), take)) return true;
    const double cost = values[k];
    const double sum = row_label[r] + col_label[c];
    const double value = sum - cost;
    if constexpr (kSlackUse == kSetSlack) {
      slack[c] = value;
      slack_row[c] = r;
    } else if constexpr (kSlackUse == kLowerSlack) {
      if (assignment::lowers(value, slack[c])) {
        slack[c] = value;
        slack_row[c] = r;
      }
    }
    if (assignment::tight(cost, sum) && !in_col_tree[c] && take(c)) return true;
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
  const double delta = passes->least_outside(columns(), col_end, max_delta);
  assignment::move_tree_labels(row_label.data(), col_label.data(), tree_rows.data(),
                               static_cast<int32_t>(tree_rows.size()), tree_cols.data(),
                               static_cast<int32_t>(tree_cols.size()), delta);
  // The slacks outside the tree go down by delta next (at once, or column
  // by column in the lazy scan, which goes through them all unless it ends
  // the phase).
  if (pruned) {
    screen.labels_moved(col_label.data(), tree_cols.data(), static_cast<int32_t>(tree_cols.size()),
                        delta);
  }
  return delta;
}

int32_t CHungarian::take_zero_slacks_eagerly(int32_t& end_row) {
  kept.clear();
  for (int32_t c = passes->next_zero_outside(columns(), 0, col_end); c < col_end;
       c = passes->next_zero_outside(columns(), c + 1, col_end)) {
    if (col_mate[c] == -1) {
      end_row = slack_row[c];
      return c;
    }
    column_into_tree(c);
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
// the order in which rows lower them. Until then `deferred` works out what
// the slack of each later column would be. The label update's lowering of
// the slacks outside the tree is done here, column by column, so that a scan
// that ends the phase skips the rest. Most columns are neither 0 nor given
// 0 or less by a deferred row: the passes lower their slacks up to the next
// column that may be (SlackPasses::lower_to_candidate), looked at in full.
int32_t CHungarian::take_zero_slacks_lazily(int32_t& end_row, double delta) {
  int32_t end_col = -1;
  deferred.start_scan(col_label.data(), col_end);
  for (int32_t c = 0; end_col < 0; ++c) {
    c = passes->lower_to_candidate(columns(), deferred.notes(), c, col_end, delta);
    if (c == col_end) break;
    end_col = take_if_zero_lazily(c, end_row);
  }
  deferred.end_scan();
  return end_col;
}

int32_t CHungarian::take_if_zero_lazily(int32_t c, int32_t& end_row) {
  int32_t owner = slack_row[c];
  const bool some_deferred = deferred.count() > 0;
  if (some_deferred && deferred.below_zero(c)) return -1;
  const double value =
      some_deferred ? deferred.least_value(c) : std::numeric_limits<double>::infinity();
  if (value < slack[c]) {
    if (value != 0.0) return -1;
    owner = queue[deferred.first_giving_zero(c)];
  } else if (slack[c] != 0.0) {
    return -1;
  }
  if (col_mate[c] == -1) {
    end_row = owner;
    return c;
  }
  column_into_tree(c);
  const int32_t row = col_mate[c];
  if (in_row_tree[row]) return -1;
  queue[queue_end++] = row;
  in_row_tree[row] = 1;
  parent[row] = owner;
  tree_rows.push_back(row);
  deferred.defer(row, row_label[row], scored(row));
  return -1;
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
  col_end = assignment::first_pass_end(n_cols, n);
  while (n_matched < n) run_phase();
}

void CHungarian::run_phase() {
  for (int32_t r : tree_rows) in_row_tree[r] = 0;
  for (int32_t c : tree_cols) in_col_tree[c] = 0;
  tree_rows.clear();
  tree_cols.clear();

  first_free = assignment::lowest_free_row(row_mate.data(), first_free);
  const int32_t root = first_free;
  in_row_tree[root] = 1;
  parent[root] = -2;
  tree_rows.push_back(root);
  queue[0] = root;
  queue_end = 1;
  queue_applied = 1;

  int32_t end_row = root;
  int32_t end_col = expand_row<kSetSlack>(root);
  if (pruned && end_col < 0) screen.start_phase(col_label.data(), slack.data(), col_end);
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
    if (index.built()) {
      end_col = take_zero_slacks_lazily(end_row, move_labels());
      queue_applied = 0;
    } else {
      update_labels();
      end_col = take_zero_slacks_eagerly(end_row);
      queue_applied = queue_end;
    }
  }

  ++n_matched;
  col_end = assignment::pass_end_after(col_end, end_col, n_cols, n);
  const bool lazy = index.built();
  assignment::flip_path(row_mate.data(), col_mate.data(), parent.data(), end_row, end_col,
                        [&](int32_t r, int32_t c) {
                          if (lazy && scored(r)) deferred.matched(r, c);
                        });
}
