#include "network/pair_scores.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "common/split_work.hpp"
#include "ontology/function_scores.hpp"

namespace {

// A rectangle of zeros, or null after printing "not enough memory".
ScoreMatrix new_cells(int32_t rows, int32_t cols) {
  ScoreMatrix cells = meridox::new_rectangle(rows, cols, 0.0);
  if (cells == nullptr) std::printf("not enough memory");
  return cells;
}

}  // namespace

bool PairScores::allocate_dense(int32_t rows, int32_t cols) {
  clear();
  ScoreMatrix cells = new_cells(rows, cols);
  if (cells == nullptr) return false;
  set_dense(cells, rows, cols);
  return true;
}

bool PairScores::reuse_dense(int32_t rows, int32_t cols) {
  const int64_t cells = static_cast<int64_t>(rows) * cols;
  if (dense_ == nullptr || block_ == nullptr || rows > table_rows_ || cells > block_cells_)
    return allocate_dense(rows, cols);
  for (int32_t i = 0; i < rows; ++i) dense_[i] = block_ + static_cast<int64_t>(i) * cols;
  rows_ = rows;
  cols_ = cols;
  return true;
}

void PairScores::set_dense(ScoreMatrix cells, int32_t rows, int32_t cols) {
  dense_ = cells;
  rows_ = rows;
  cols_ = cols;
  block_ = rows > 0 ? cells[0] : nullptr;
  block_cells_ = static_cast<int64_t>(rows) * cols;
  table_rows_ = rows;
}

PairScores PairScores::sparse(int32_t rows, int32_t cols, std::vector<int64_t> start,
                              std::vector<int32_t> column, std::vector<double> value) {
  PairScores table;
  table.rows_ = rows;
  table.cols_ = cols;
  table.start_ = std::move(start);
  table.column_ = std::move(column);
  table.value_ = std::move(value);
  if (table.start_.empty()) table.start_.assign(static_cast<std::size_t>(rows) + 1, 0);
  return table;
}

bool PairScores::make_dense() {
  if (dense_ != nullptr) return true;
  ScoreMatrix cells = new_cells(rows_, cols_);
  if (cells == nullptr) return false;
  if (function_ != nullptr) {
    meridox::split_in_two(rows_, static_cast<int64_t>(rows_) * cols_,
                          [&](int, int64_t first, int64_t last) {
                            for (int64_t i = first; i < last; ++i)
                              every_cell_of_row(static_cast<int32_t>(i), cells[i]);
                          });
    const int32_t rows = rows_, cols = cols_;
    clear();
    set_dense(cells, rows, cols);
    return true;
  }
  // Writing the stored cells is the first touch of every page of a large
  // table (the system clears each page then), so both cores share it, a
  // fixed half of the rows each; every cell is written by one of them only.
  meridox::split_in_two(rows_, static_cast<int64_t>(rows_) * cols_,
                        [&](int, int64_t first, int64_t last) {
                          for (int64_t i = first; i < last; ++i) {
                            for (int64_t k = start_[i]; k < start_[i + 1]; ++k)
                              cells[i][column_[k]] = value_[k];
                          }
                        });
  const int32_t rows = rows_, cols = cols_;
  clear();
  set_dense(cells, rows, cols);
  return true;
}

void PairScores::blend(double weight, std::shared_ptr<const FunctionScores> function) {
  if (dense_ != nullptr) {
    SparseRowsBuilder stored;
    for (int32_t i = 0; i < rows_; ++i) {
      for (int32_t j = 0; j < cols_; ++j) {
        if (dense_[i][j] != 0.0) stored.add(j, dense_[i][j]);
      }
      stored.end_row();
    }
    *this = stored.finish(cols_);
  }
  function_ = std::move(function);
  weight_ = weight;
  function_weight_ = 1 - weight;
}

void PairScores::clear() {
  function_.reset();
  weight_ = 1.0;
  function_weight_ = 0.0;
  if (dense_ != nullptr) meridox::free_rows(rows_, dense_);
  rows_ = cols_ = 0;
  block_ = nullptr;
  block_cells_ = 0;
  table_rows_ = 0;
  start_.clear();
  start_.shrink_to_fit();
  column_.clear();
  column_.shrink_to_fit();
  value_.clear();
  value_.shrink_to_fit();
}

int64_t PairScores::held() const {
  if (dense_ != nullptr) return static_cast<int64_t>(rows_) * cols_;
  return static_cast<int64_t>(column_.size());
}

double PairScores::at(int32_t i, int32_t j) const {
  if (dense_ != nullptr) return dense_[i][j];
  if (function_ != nullptr) return stored(i, j) * weight_ + function_weight_ * function_->at(i, j);
  return stored(i, j);
}

double PairScores::stored(int32_t i, int32_t j) const {
  const int32_t* first = column_.data() + start_[i];
  const int32_t* last = column_.data() + start_[i + 1];
  const int32_t* found = std::lower_bound(first, last, j);
  if (found == last || *found != j) return 0.0;
  return value_[found - column_.data()];
}

void PairScores::take(PairScores& other) noexcept {
  rows_ = std::exchange(other.rows_, 0);
  cols_ = std::exchange(other.cols_, 0);
  dense_ = std::exchange(other.dense_, nullptr);
  block_ = std::exchange(other.block_, nullptr);
  block_cells_ = std::exchange(other.block_cells_, 0);
  table_rows_ = std::exchange(other.table_rows_, 0);
  start_ = std::move(other.start_);
  column_ = std::move(other.column_);
  value_ = std::move(other.value_);
  function_ = std::move(other.function_);
  weight_ = std::exchange(other.weight_, 1.0);
  function_weight_ = std::exchange(other.function_weight_, 0.0);
  other.start_.clear();
  other.column_.clear();
  other.value_.clear();
}

void PairScores::every_cell_of_row(int32_t i, double* out) const {
  std::vector<int32_t> all(static_cast<std::size_t>(cols_));
  for (int32_t j = 0; j < cols_; ++j) all[j] = j;
  RowReader(*this).read(i, all.data(), all.size(), out);
}

struct PairScores::RowReader::Function {
  explicit Function(const FunctionScores& scores) : reader(scores) {}
  FunctionScores::RowReader reader;
  std::vector<double> f;  // the functional similarity of the cells read
};

PairScores::RowReader::RowReader(const PairScores& table) : table_(table) {
  if (table.dense_ != nullptr) return;
  stored_.assign(static_cast<std::size_t>(table.cols_), 0.0);
  if (table.function_ != nullptr) function_ = std::make_unique<Function>(*table.function_);
}

PairScores::RowReader::~RowReader() = default;

void PairScores::RowReader::read(int32_t i, const int32_t* cols, std::size_t n, double* out) {
  const PairScores& t = table_;
  if (t.dense_ != nullptr) {
    const double* row = t.dense_[i];
    for (std::size_t k = 0; k < n; ++k) out[k] = row[cols[k]];
    return;
  }
  // The row's stored cells are spread over a row of zeros for the reading
  // and cleared again after it.
  for (int64_t e = t.start_[i]; e < t.start_[i + 1]; ++e) stored_[t.column_[e]] = t.value_[e];
  if (function_ == nullptr) {
    for (std::size_t k = 0; k < n; ++k) out[k] = stored_[cols[k]];
  } else {
    std::vector<double>& f = function_->f;
    f.resize(n);
    function_->reader.read(i, cols, n, f.data());
    for (std::size_t k = 0; k < n; ++k)
      out[k] = stored_[cols[k]] * t.weight_ + t.function_weight_ * f[k];
  }
  for (int64_t e = t.start_[i]; e < t.start_[i + 1]; ++e) stored_[t.column_[e]] = 0.0;
}

namespace {

struct LargestCell {
  int32_t col;   // column of the cell
  double score;  // a score given for it
};

// Rows [first, last) of cells grouped by row (row i at [start[i], start[i + 1])),
// each cell once with its largest score, into `out`.
void keep_largest(std::vector<LargestCell>& by_row, const std::vector<int64_t>& start,
                  int32_t first, int32_t last, SparseRowsBuilder& out) {
  for (int32_t i = first; i < last; ++i) {
    LargestCell* begin = by_row.data() + start[i];
    LargestCell* end = by_row.data() + start[i + 1];
    std::sort(begin, end, [](const LargestCell& x, const LargestCell& y) { return x.col < y.col; });
    for (LargestCell* c = begin; c != end;) {
      double best = c->score;
      const int32_t col = c->col;
      for (++c; c != end && c->col == col; ++c) best = std::max(best, c->score);
      out.add(col, best);
    }
    out.end_row();
  }
}

}  // namespace

void SparseRowsBuilder::append(const SparseRowsBuilder& later) {
  const auto offset = static_cast<int64_t>(column_.size());
  for (std::size_t r = 1; r < later.start_.size(); ++r) start_.push_back(offset + later.start_[r]);
  column_.insert(column_.end(), later.column_.begin(), later.column_.end());
  value_.insert(value_.end(), later.value_.begin(), later.value_.end());
}

PairScores SparseRowsBuilder::finish(int32_t cols) {
  const auto rows = static_cast<int32_t>(start_.size() - 1);
  return PairScores::sparse(rows, cols, std::move(start_), std::move(column_), std::move(value_));
}

PairScores largest_scores_table(int32_t rows, int32_t cols, std::vector<ScoredCell>& cells) {
  // Counting sort by row, then each row by column; repeats of a cell then
  // stand side by side and keep their largest score, which does not depend
  // on the order in which they were read. Large tables sort their rows on
  // both cores, each core a fixed half of the rows.
  std::vector<int64_t> start(static_cast<std::size_t>(rows) + 1, 0);
  for (const ScoredCell& cell : cells) ++start[cell.row + 1];
  for (int32_t i = 0; i < rows; ++i) start[i + 1] += start[i];
  std::vector<LargestCell> by_row(cells.size());
  {
    std::vector<int64_t> next(start.begin(), start.end() - 1);
    for (const ScoredCell& cell : cells) by_row[next[cell.row]++] = {cell.col, cell.score};
  }
  cells.clear();
  cells.shrink_to_fit();

  SparseRowsBuilder parts[2];
  meridox::split_in_two(rows, static_cast<int64_t>(by_row.size()),
                        [&](int half, int64_t first, int64_t last) {
                          keep_largest(by_row, start, static_cast<int32_t>(first),
                                       static_cast<int32_t>(last), parts[half]);
                        });
  parts[0].append(parts[1]);
  return parts[0].finish(cols);
}

PairScores transposed(const PairScores& table) {
  const int32_t rows = table.rows(), cols = table.cols();
  std::vector<int64_t> start(static_cast<std::size_t>(cols) + 1, 0);
  for (int32_t i = 0; i < rows; ++i) {
    table.for_each_cell(i, [&](int32_t j, double) { ++start[j + 1]; });
  }
  for (int32_t j = 0; j < cols; ++j) start[j + 1] += start[j];
  std::vector<int32_t> column(static_cast<std::size_t>(start[cols]));
  std::vector<double> value(column.size());
  std::vector<int64_t> next(start.begin(), start.end() - 1);
  // Rows are visited in ascending order: each new row's cells come out ascending.
  for (int32_t i = 0; i < rows; ++i) {
    table.for_each_cell(i, [&](int32_t j, double s) {
      column[next[j]] = i;
      value[next[j]++] = s;
    });
  }
  return PairScores::sparse(cols, rows, std::move(start), std::move(column), std::move(value));
}

std::vector<RowColumn> mutual_best_pairs(const PairScores& table) {
  // Best partners by a strict "greater than" from 0.0: the first maximum
  // wins, and a row or column without a positive cell has none (-1).
  // Columns are followed row by row, which visits each column's cells in
  // ascending row order.
  const int32_t rows = table.rows(), cols = table.cols();
  std::vector<int32_t> best_of_row(rows, -1);
  std::vector<int32_t> best_of_col(cols, -1);
  std::vector<double> col_best(cols, 0.0);
  for (int32_t i = 0; i < rows; ++i) {
    double row_best = 0.0;
    table.for_each_cell(i, [&](int32_t j, double s) {
      if (s > row_best) {
        row_best = s;
        best_of_row[i] = j;
      }
      if (s > col_best[j]) {
        col_best[j] = s;
        best_of_col[j] = i;
      }
    });
  }
  std::vector<RowColumn> pairs;
  for (int32_t i = 0; i < rows; ++i) {
    const int32_t j = best_of_row[i];
    if (j >= 0 && best_of_col[j] == i) pairs.push_back({i, j});
  }
  return pairs;
}
