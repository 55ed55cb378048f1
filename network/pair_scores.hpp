// PairScores: a table of scores between the rows' and the columns' proteins,
// kept in one of three forms.
//
// - Dense: every cell is stored, as the rows of a rectangular ScoreMatrix.
// - Sparse: each row stores some of its cells, in ascending column order and
//   each column at most once; every cell not stored holds 0. Memory grows
//   with the number of stored cells, not with rows x columns.
// - Blended (the function mode): no cell is stored; cell (i, j) is
//   s * weight + (1 - weight) * f, computed when read, where s is the cell
//   of a sparse table kept inside and f the functional similarity of the
//   pair (FunctionScores). Memory is that of the sparse table and of the
//   functional similarity's term rows.
//
// Whatever the form, at(i, j) is the value of a cell, 0 included, and
// for_each_cell visits, in ascending column order, every cell that may be
// non-zero (in the dense and the blended form: every cell). Reading a cell
// changes nothing, so any number of threads may read at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "common/row_table.hpp"

class FunctionScores;

class PairScores {
 public:
  PairScores() = default;
  ~PairScores() { clear(); }
  PairScores(PairScores&& other) noexcept { take(other); }
  PairScores& operator=(PairScores&& other) noexcept {
    if (this != &other) {
      clear();
      take(other);
    }
    return *this;
  }
  PairScores(const PairScores&) = delete;
  PairScores& operator=(const PairScores&) = delete;

  // A dense table of zeros. False (and an empty table) when memory runs out,
  // after printing "not enough memory" (no newline) as a failed score matrix
  // does.
  bool allocate_dense(int32_t rows, int32_t cols);
  // A dense table of rows x cols whose cells hold any values: the caller
  // writes every one. Reuses this table's cells when it is dense and has
  // room for them, which spares the system zeroing fresh memory; false (and
  // an empty table) when memory runs out.
  bool reuse_dense(int32_t rows, int32_t cols);
  // A sparse table; row i's cells are column[start[i] .. start[i + 1]) with
  // their values. start has rows + 1 entries and starts at 0.
  static PairScores sparse(int32_t rows, int32_t cols, std::vector<int64_t> start,
                           std::vector<int32_t> column, std::vector<double> value);
  // The same cells in the dense form; false (table unchanged) when memory
  // runs out, after printing "not enough memory" as allocate_dense does.
  bool make_dense();
  // The blended form: every cell becomes s * weight + (1 - weight) * f with
  // s its present value and f = function->at(i, j), which must have this
  // table's rows and columns. A dense table keeps its non-zero cells as s.
  void blend(double weight, std::shared_ptr<const FunctionScores> function);
  // Releases every cell: a 0 x 0 table.
  void clear();

  int32_t rows() const { return rows_; }
  int32_t cols() const { return cols_; }
  bool is_dense() const { return dense_ != nullptr; }
  bool is_blended() const { return function_ != nullptr; }
  // Whether any cell may be non-zero (dense or blended), so that walking
  // the stored cells would miss some.
  bool covers_every_cell() const { return dense_ != nullptr || function_ != nullptr; }
  // Cells held: rows x columns when dense, the stored cells when sparse or
  // blended (the sequence part).
  int64_t held() const;

  // The value of cell (i, j).
  double at(int32_t i, int32_t j) const;

  // Dense form only: the row table (rows() rows of cols() cells).
  ScoreMatrix dense_rows() const { return dense_; }

  // Reads many cells of one row at a time, with the same values as at();
  // cheaper than at() per cell on long column lists. One reader per thread;
  // it borrows the table.
  class RowReader {
   public:
    explicit RowReader(const PairScores& table);
    ~RowReader();
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;
    // out[k] = at(i, cols[k]) for k < n.
    void read(int32_t i, const int32_t* cols, std::size_t n, double* out);

   private:
    struct Function;
    const PairScores& table_;
    std::vector<double> stored_;          // sparse and blended: row i's stored cells, by column
    std::unique_ptr<Function> function_;  // blended: the functional similarity's reader
  };

  // Sparse and blended forms: row i's stored cells.
  int64_t row_begin(int32_t i) const { return start_[i]; }
  int64_t row_end(int32_t i) const { return start_[i + 1]; }
  const int32_t* columns() const { return column_.data(); }
  const double* values() const { return value_.data(); }

  // Calls f(j, value) for every cell of row i that may be non-zero, in
  // ascending column order; the value may be changed in place.
  template <typename F>
  void for_each_cell(int32_t i, F&& f) {
    if (function_ != nullptr) {
      std::as_const(*this).for_each_cell(i, [&](int32_t j, double v) { f(j, v); });
      return;
    }
    if (dense_ != nullptr) {
      double* row = dense_[i];
      for (int32_t j = 0; j < cols_; ++j) f(j, row[j]);
      return;
    }
    for (int64_t k = start_[i]; k < start_[i + 1]; ++k) f(column_[k], value_[k]);
  }
  template <typename F>
  void for_each_cell(int32_t i, F&& f) const {
    if (function_ != nullptr) {
      std::vector<double> row(static_cast<std::size_t>(cols_));
      every_cell_of_row(i, row.data());
      for (int32_t j = 0; j < cols_; ++j) f(j, row[j]);
      return;
    }
    if (dense_ != nullptr) {
      const double* row = dense_[i];
      for (int32_t j = 0; j < cols_; ++j) f(j, row[j]);
      return;
    }
    for (int64_t k = start_[i]; k < start_[i + 1]; ++k) f(column_[k], value_[k]);
  }

 private:
  void take(PairScores& other) noexcept;
  // Takes `cells` (a rectangle of rows x cols) as the dense form.
  void set_dense(ScoreMatrix cells, int32_t rows, int32_t cols);
  // Blended form: row i's cells, every column, into out.
  void every_cell_of_row(int32_t i, double* out) const;
  // The stored value of cell (i, j) of the sparse part, 0 when not stored.
  double stored(int32_t i, int32_t j) const;

  int32_t rows_ = 0;               // number of rows
  int32_t cols_ = 0;               // number of columns
  ScoreMatrix dense_ = nullptr;    // dense form: the cells; null in the sparse form
  double* block_ = nullptr;        // dense form: first cell of the block behind the rows
  int64_t block_cells_ = 0;        // dense form: cells the block holds
  int32_t table_rows_ = 0;         // dense form: rows the row table holds
  std::vector<int64_t> start_;     // sparse, blended: first stored cell of each row, plus the end
  std::vector<int32_t> column_;    // sparse, blended: column of each stored cell
  std::vector<double> value_;      // sparse, blended: value of each stored cell
  std::shared_ptr<const FunctionScores> function_;  // blended form: f of each cell, else null
  double weight_ = 1.0;            // blended form: the weight of the stored part
  double function_weight_ = 0.0;   // blended form: 1 - weight_, the weight of f
};

// The sparse table of cols x rows holding cell (j, i) = table.at(i, j) for
// every cell that may be non-zero in `table`.
PairScores transposed(const PairScores& table);

// A pair of a row and a column.
struct RowColumn {
  int32_t row;
  int32_t col;
};

// The mutual best pairs of `table`: row i and column j where j is the first
// column holding row i's greatest positive cell and i the first row holding
// column j's; ascending in the row. A row or column without a positive cell
// has no best partner.
std::vector<RowColumn> mutual_best_pairs(const PairScores& table);

// One score for a cell, as read.
struct ScoredCell {
  int32_t row;   // row of the cell
  int32_t col;   // column of the cell
  double score;  // the score given for it
};

// The sparse table of rows x cols in which each cell holds the largest score
// of `cells` given for it (any order, repeats allowed); cells must be in
// range and their scores greater than 0. `cells` is used up.
PairScores largest_scores_table(int32_t rows, int32_t cols, std::vector<ScoredCell>& cells);

// Gathers the cells of a sparse table row by row. Rows are added in order;
// within a row, cells in ascending column order.
class SparseRowsBuilder {
 public:
  SparseRowsBuilder() { start_.push_back(0); }
  void add(int32_t column, double value) {
    column_.push_back(column);
    value_.push_back(value);
  }
  void end_row() { start_.push_back(static_cast<int64_t>(column_.size())); }
  // Appends the rows of `later`, which follow this builder's rows.
  void append(const SparseRowsBuilder& later);
  // The table, once every one of its `rows` rows has ended.
  PairScores finish(int32_t cols);

 private:
  std::vector<int64_t> start_;   // as PairScores
  std::vector<int32_t> column_;  // as PairScores
  std::vector<double> value_;    // as PairScores
};
