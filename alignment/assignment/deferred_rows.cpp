#include "alignment/assignment/deferred_rows.hpp"

void DeferredRows::prepare(const NonzeroIndex& index, int32_t n) {
  index_ = &index;
  order_.assign(n, 0);
  first_zero_cell_.assign(n, kNone);
  below_zero_.assign(n, 0);
  cells_after_mate_.assign(n, 0);
}

void DeferredRows::start_scan(const double* col_label, int32_t col_end) {
  col_label_ = col_label;
  count_ = 0;
  least_col_label_ = std::numeric_limits<double>::infinity();
  for (int32_t c = 0; c < col_end; ++c) least_col_label_ = std::min(least_col_label_, col_label[c]);
}

void DeferredRows::defer(int32_t row, double label, bool scored) {
  order_[row] = count_++;
  if (label + least_col_label_ - 0.0 <= 0.0) by_label_[label].push_back(row);
  if (!scored) return;
  const int32_t* cols = index_->cols();
  const double* values = index_->values();
  const int64_t end = index_->end(row);
  for (int64_t k = cells_after_mate_[row]; k < end; ++k) {
    const int32_t c = cols[k];
    const double value = label + col_label_[c] - values[k];
    if (!(value <= 0.0)) continue;
    if (first_zero_cell_[c] == kNone && !below_zero_[c]) noted_cols_.push_back(c);
    if (value != 0.0)
      below_zero_[c] = 1;
    else if (first_zero_cell_[c] == kNone)
      first_zero_cell_[c] = order_[row];
  }
}

void DeferredRows::end_scan() {
  for (int32_t col : noted_cols_) {
    first_zero_cell_[col] = kNone;
    below_zero_[col] = 0;
  }
  noted_cols_.clear();
  by_label_.clear();
}

int32_t DeferredRows::first_giving_zero(int32_t c) const {
  int32_t first = first_zero_cell_[c];
  for (const auto& [label, rows] : by_label_) {
    const double zero_cell = label + col_label_[c] - 0.0;
    if (zero_cell > 0.0) break;
    if (zero_cell != 0.0) continue;
    const auto kept = std::find_if(rows.begin(), rows.end(),
                                   [&](int32_t r) { return !index_->has_cell(r, c); });
    if (kept != rows.end()) first = std::min(first, order_[*kept]);
  }
  return first;
}
