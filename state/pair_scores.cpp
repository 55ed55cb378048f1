/*
 * Keeps a table of pair scores either as a dense matrix or as sparse rows; a non-null dense_
 * selects the first form. In the sparse form the cells of row i lie in column_ and value_ from
 * start_[i] up to start_[i + 1], with columns ascending, as the binary search in at() needs.
 * SparseRowsBuilder and largest_scores_table produce sparse tables, and make_dense turns one into
 * a matrix.
 */
#include "state/pair_scores.hpp"

#include <algorithm>
#include <utility>

bool PairScores::allocate_dense(int32_t rows, int32_t cols) {
  // The old contents go first, so the two tables never take up memory together; if the allocation
  // then fails, the table is left empty with no rows.
  clear();
  ScoreMatrix cells = Alloc2(rows, cols);
  if (cells == nullptr) return false;
  dense_ = cells;
  rows_ = rows;
  cols_ = cols;
  return true;
}

PairScores PairScores::sparse(int32_t rows, int32_t cols, std::vector<int64_t> start,
                              std::vector<int32_t> column, std::vector<double> value) {
  PairScores table;
  table.rows_ = rows;
  table.cols_ = cols;
  table.start_ = std::move(start);
  table.column_ = std::move(column);
  table.value_ = std::move(value);
  // An empty start stands for a table without entries: rows + 1 zeros make every row an empty
  // range that at() can search.
  if (table.start_.empty()) table.start_.assign(static_cast<std::size_t>(rows) + 1, 0);
  return table;
}

bool PairScores::make_dense() {
  if (dense_ != nullptr) return true;
  // Allocated before anything is released, so that a failure leaves the sparse table intact.
  ScoreMatrix cells = Alloc2(rows_, cols_);
  if (cells == nullptr) return false;
  for (int32_t i = 0; i < rows_; ++i) {
    for (int64_t k = start_[i]; k < start_[i + 1]; ++k) cells[i][column_[k]] = value_[k];
  }
  // clear() zeroes the sizes, hence the copies. The new matrix is not yet in dense_, so clear()
  // does not free it.
  const int32_t rows = rows_, cols = cols_;
  clear();
  dense_ = cells;
  rows_ = rows;
  cols_ = cols;
  return true;
}

void PairScores::clear() {
  // Free needs the row count, so this comes before the sizes are zeroed; it also leaves dense_
  // null.
  if (dense_ != nullptr) Free(rows_, dense_);
  rows_ = cols_ = 0;
  start_.clear();
  start_.shrink_to_fit();
  column_.clear();
  column_.shrink_to_fit();
  value_.clear();
  value_.shrink_to_fit();
}

int64_t PairScores::held() const {
  // Widened before multiplying: 50,000 by 50,000 cells would overflow 32 bits.
  if (dense_ != nullptr) return static_cast<int64_t>(rows_) * cols_;
  return static_cast<int64_t>(column_.size());
}

double PairScores::at(int32_t i, int32_t j) const {
  if (dense_ != nullptr) return dense_[i][j];
  const int32_t* first = column_.data() + start_[i];
  const int32_t* last = column_.data() + start_[i + 1];
  // In a row with columns 2, 5 and 9, looking for 6 stops at 9, which differs, so the score is 0.
  const int32_t* found = std::lower_bound(first, last, j);
  if (found == last || *found != j) return 0.0;
  return value_[found - column_.data()];
}

// Moves the contents over and leaves the other table empty, so that only one of them frees the
// matrix. A matrix held here is overwritten without being freed, so it must be released
// beforehand.
void PairScores::take(PairScores& other) noexcept {
  rows_ = std::exchange(other.rows_, 0);
  cols_ = std::exchange(other.cols_, 0);
  dense_ = std::exchange(other.dense_, nullptr);
  start_ = std::move(other.start_);
  column_ = std::move(other.column_);
  value_ = std::move(other.value_);
  other.start_.clear();
  other.column_.clear();
  other.value_.clear();
}

void SparseRowsBuilder::append(const SparseRowsBuilder& later) {
  const auto offset = static_cast<int64_t>(column_.size());
  // The leading 0 of the later part is skipped, as the last end here already marks that place: {0,
  // 2, 3} followed by {0, 1, 4} gives {0, 2, 3, 4, 7}.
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
  // on the order in which they were read.
  std::vector<int64_t> start(static_cast<std::size_t>(rows) + 1, 0);
  // Counts sit one place up, so that the running sum turns them into row starts: cells in rows 0,
  // 2 and 2 of three give {0, 1, 0, 2}, then {0, 1, 1, 3}. Rows must lie in [0, rows), which is
  // not checked.
  for (const ScoredCell& cell : cells) ++start[cell.row + 1];
  for (int32_t i = 0; i < rows; ++i) start[i + 1] += start[i];
  struct Cell {
    int32_t col;
    double score;
  };
  std::vector<Cell> by_row(cells.size());
  {
    std::vector<int64_t> next(start.begin(), start.end() - 1);
    for (const ScoredCell& cell : cells) by_row[next[cell.row]++] = {cell.col, cell.score};
  }
  // The caller's list is given up before the result is reserved, to lower the peak of memory.
  cells.clear();
  cells.shrink_to_fit();

  std::vector<int64_t> kept_start(static_cast<std::size_t>(rows) + 1, 0);
  std::vector<int32_t> column;
  std::vector<double> value;
  column.reserve(by_row.size());
  value.reserve(by_row.size());
  for (int32_t i = 0; i < rows; ++i) {
    Cell* first = by_row.data() + start[i];
    Cell* last = by_row.data() + start[i + 1];
    std::sort(first, last, [](const Cell& x, const Cell& y) { return x.col < y.col; });
    for (Cell* c = first; c != last; ++c) {
      // The size test confines merging to the current row; without it, a row starting with the
      // column that ended the previous row would be merged into that row.
      if (!column.empty() && static_cast<int64_t>(column.size()) > kept_start[i] &&
          column.back() == c->col) {
        if (c->score > value.back()) value.back() = c->score;
        continue;
      }
      column.push_back(c->col);
      value.push_back(c->score);
    }
    kept_start[i + 1] = static_cast<int64_t>(column.size());
  }
  return PairScores::sparse(rows, cols, std::move(kept_start), std::move(column), std::move(value));
}
