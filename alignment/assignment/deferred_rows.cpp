/*
 * Records what rows joining the tree during a scan would do to later columns, so that lowering
 * their slacks can wait. prepare sizes the notes and matched keeps each row's starting cell up to
 * date; a scan then runs from start_scan through a defer per joining row to end_scan. Zero cells
 * are looked up through rows sorted by label, indexed cells through notes per column.
 */
#include "alignment/assignment/deferred_rows.hpp"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The least of values[0, count) (finite), infinity for none; in four
// independent runs of two lanes, as the order of a minimum does not matter
// (equal values differ at most in the sign of a zero, which no test of the
// least column label tells apart).
double least_of(const double* values, int32_t count) {
  int32_t c = 0;
  double found = std::numeric_limits<double>::infinity();
#ifdef __SSE2__
  const __m128d none = _mm_set1_pd(std::numeric_limits<double>::infinity());
  __m128d least[4] = {none, none, none, none};
  for (; c + 8 <= count; c += 8) {
    for (int k = 0; k < 4; ++k) least[k] = _mm_min_pd(least[k], _mm_loadu_pd(values + c + 2 * k));
  }
  const __m128d pairs = _mm_min_pd(_mm_min_pd(least[0], least[1]), _mm_min_pd(least[2], least[3]));
  found = std::min(_mm_cvtsd_f64(pairs), _mm_cvtsd_f64(_mm_unpackhi_pd(pairs, pairs)));
#endif
  for (; c < count; ++c) found = std::min(found, values[c]);
  return found;
}

}  // namespace

void DeferredRows::prepare(const NonzeroIndex& index, int32_t n) {
  index_ = &index;
  order_.assign(n, 0);
  first_zero_cell_.assign(n, kNone);
  below_zero_.assign(n, 0);
  noted_.assign(n, 0);
  cells_after_mate_.assign(n, 0);
}

void DeferredRows::start_scan(const double* col_label, int32_t col_end) {
  col_label_ = col_label;
  count_ = 0;
  least_col_label_ = least_of(col_label, col_end);
}

void DeferredRows::defer(int32_t row, double label, bool scored) {
  order_[row] = count_++;
  // This is the usual cell value with a score of 0. A row with label 2 is left out when the least
  // column label is 0, since 2 is the lowest its zero cells can give.
  if (label + least_col_label_ - 0.0 <= 0.0) {
    by_label_[label].push_back(row);
    least_label_ = std::min(least_label_, label);
  }
  if (!scored) return;
  const int32_t* cols = index_->cols();
  const double* values = index_->values();
  const int64_t end = index_->end(row);
  // Columns up to the mate's are already behind the scan, so their cells are not looked at.
  for (int64_t k = cells_after_mate_[row]; k < end; ++k) {
    const int32_t c = cols[k];
    const double value = label + col_label_[c] - values[k];
    if (!(value <= 0.0)) continue;
    if (!noted_[c]) {
      noted_cols_.push_back(c);
      noted_[c] = 1;
    }
    // Rows are deferred in tree order, so the first one to write a column's position is the
    // earliest; later zeros leave it alone.
    if (value != 0.0)
      below_zero_[c] = 1;
    else if (first_zero_cell_[c] == kNone)
      first_zero_cell_[c] = order_[row];
  }
}

void DeferredRows::end_scan() {
  // Clearing just the noted columns keeps the cost in line with what the scan touched, not with
  // the problem's side.
  for (int32_t col : noted_cols_) {
    first_zero_cell_[col] = kNone;
    below_zero_[col] = 0;
    noted_[col] = 0;
  }
  noted_cols_.clear();
  by_label_.clear();
  least_label_ = std::numeric_limits<double>::infinity();
}

int32_t DeferredRows::first_giving_zero(int32_t c) const {
  int32_t first = first_zero_cell_[c];
  for (const auto& [label, rows] : by_label_) {
    const double zero_cell = label + col_label_[c] - 0.0;
    if (zero_cell > 0.0) break;
    // Labels ascend, so a negative value here may still be followed by a label that gives 0, while
    // a positive one ends the search.
    if (zero_cell != 0.0) continue;
    const auto kept = std::find_if(rows.begin(), rows.end(),
                                   [&](int32_t r) { return !index_->has_cell(r, c); });
    if (kept != rows.end()) first = std::min(first, order_[*kept]);
  }
  return first;
}
