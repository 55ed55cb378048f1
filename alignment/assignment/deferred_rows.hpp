// DeferredRows: what the rows that join CHungarian's tree during the scan for
// zero slacks after a label update would make of each later column, without
// lowering the slacks for them yet (they do so when they are expanded, which
// keeps the order in which rows lower the slacks).
//
// Lowering takes the minimum, so a column's slack would be the least of the
// stored slack and the deferred rows' values. Only a least value of 0 or
// below can change what the scan does with a column (a positive one takes it
// exactly when the stored slack is 0, as if no row were deferred), so only
// those are looked for:
// - over a deferred row's zero cells, the least label gives the least value
//   (rounding is monotonic), so only rows whose label gives 0 or less with
//   the least column label are kept, by label;
// - the indexed non-zero cells that give 0 or less are noted per column when
//   their row is deferred (the labels stay put during the scan): the earliest
//   row giving 0, and whether some row gives less.
// Below 0 (labels drift by rounding, so this is common) the column is passed
// over whatever the least value is: it is not 0, and a stored slack not above
// it is not 0 either. The row credited with a zero slack is the first to
// reach it: the stored one if it already was 0, else the earliest deferred
// row giving 0.
//
// Needs the problem's NonzeroIndex (finite scores); the column labels must
// not move between start_scan and end_scan.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "alignment/assignment/nonzero_index.hpp"
#include "alignment/assignment/slack_passes.hpp"

class DeferredRows {
 public:
  // Sizes the notes for a problem of side n whose cells `index` holds.
  void prepare(const NonzeroIndex& index, int32_t n);

  // Row r is matched to column c: only its cells after c can give a
  // deferred value (its mate's column is in the tree whenever it is deferred).
  void matched(int32_t r, int32_t c) { cells_after_mate_[r] = index_->first_after(r, c); }

  // Starts a scan with no row deferred, under these column labels.
  void start_scan(const double* col_label, int32_t col_end);
  // Defers `row` (label `label`; `scored`: a real row with cells), taken at
  // its mate's column; it gets the next position in tree order.
  void defer(int32_t row, double label, bool scored);
  // Forgets every deferred row and column note.
  void end_scan();

  // Rows deferred in this scan.
  int32_t count() const { return count_; }
  // Whether some deferred row gives column c a value below 0.
  bool below_zero(int32_t c) const { return below_zero_[c] != 0; }
  // Least value the deferred rows' zero cells and non-zero cells giving 0
  // give column c, when it is 0 or below; otherwise infinity. (Cells giving
  // less than 0 are seen in below_zero.)
  double least_value(int32_t c) const {
    double value = std::numeric_limits<double>::infinity();
    for (const auto& [label, rows] : by_label_) {
      const double zero_cell = label + col_label_[c] - 0.0;
      if (zero_cell > 0.0) break;
      const bool any = std::any_of(rows.begin(), rows.end(),
                                   [&](int32_t r) { return !index_->has_cell(r, c); });
      if (!any) continue;
      value = zero_cell;
      break;
    }
    if (first_zero_cell_[c] != kNone && 0.0 < value) value = 0.0;
    return value;
  }
  // What tells the columns some deferred row may give 0 or less: a noted
  // cell there, or a zero cell under the least label of by_label_. At any
  // other column the scan takes the column only if its own slack is 0.
  ScanNotes notes() const { return {noted_.data(), least_label_}; }
  // Tree-order position of the earliest deferred row giving column c a
  // value of 0.
  int32_t first_giving_zero(int32_t c) const;

 private:
  static constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

  const NonzeroIndex* index_ = nullptr;
  const double* col_label_ = nullptr;   // the column labels of the scan
  double least_col_label_ = 0.0;        // their least value over the passes' columns
  int32_t count_ = 0;                   // rows deferred in this scan
  // Deferred rows whose zero cells can give 0 or less (label + least column
  // label <= 0), by label, in tree order.
  std::map<double, std::vector<int32_t>> by_label_;
  double least_label_ = std::numeric_limits<double>::infinity();  // by_label_'s least key
  std::vector<int32_t> order_;             // position of each deferred row in tree order
  std::vector<int64_t> cells_after_mate_;  // per matched row: its first cell after its mate
  std::vector<int32_t> first_zero_cell_;   // per column: position of the earliest deferred
                                           // row whose non-zero cell there gives 0; kNone if none
  std::vector<uint8_t> below_zero_;        // per column: some deferred row's non-zero cell
                                           // there gives a value below 0
  std::vector<int32_t> noted_cols_;        // columns with first_zero_cell_ or below_zero_ set
  std::vector<uint8_t> noted_;             // per column: 1 when in noted_cols_
};
