#include "scoring/sequence_scores_table.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/huge_pages.hpp"
#include "common/split_work.hpp"

namespace {

// Room to gather the cells of one row, each column once.
struct RowScratch {
  explicit RowScratch(int32_t cols)
      : best(static_cast<std::size_t>(cols), 0.0), seen((static_cast<std::size_t>(cols) + 63) / 64, 0) {}
  std::vector<double> best;     // largest score of each column in the row (0: none yet)
  std::vector<uint64_t> seen;   // one bit per column that has a score in the row
  std::vector<int32_t> touched; // the columns with a score, in the order met
};

// Rewrites rows [first, last), whose cells lie at [start[i], start[i + 1]) of
// column/value, as each column once with its largest score, in ascending
// column order, from position `out` on (never beyond a row's old place).
// Sets row_end[i] to where row i now ends and returns the end of the last.
int64_t keep_largest_in_place(int32_t first, int32_t last, const std::vector<int64_t>& start,
                              int32_t* column, double* value, int64_t out,
                              std::vector<int64_t>& row_end, RowScratch& scratch) {
  std::vector<double>& best = scratch.best;
  std::vector<int32_t>& touched = scratch.touched;
  for (int32_t i = first; i < last; ++i) {
    touched.clear();
    for (int64_t k = start[i]; k < start[i + 1]; ++k) {
      const int32_t c = column[k];
      if (best[c] == 0) touched.push_back(c);
      best[c] = std::max(best[c], value[k]);
    }
    auto emit = [&](int32_t c) {
      column[out] = c;
      value[out] = best[c];
      best[c] = 0;
      ++out;
    };
    if (!touched.empty()) {
      const auto [low, high] = std::minmax_element(touched.begin(), touched.end());
      const std::size_t w0 = static_cast<std::size_t>(*low) / 64, w1 = static_cast<std::size_t>(*high) / 64;
      if (touched.size() * 4 < w1 - w0 + 1) {
        // Few columns spread widely: sorting them is cheaper than a scan.
        std::sort(touched.begin(), touched.end());
        for (const int32_t c : touched) emit(c);
      } else {
        for (const int32_t c : touched) scratch.seen[static_cast<std::size_t>(c) / 64] |= uint64_t{1} << (c % 64);
        for (std::size_t w = w0; w <= w1; ++w) {
          for (uint64_t bits = scratch.seen[w]; bits != 0; bits &= bits - 1) {
            emit(static_cast<int32_t>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))));
          }
          scratch.seen[w] = 0;
        }
      }
    }
    row_end[i] = out;
  }
  return out;
}

}  // namespace

PairScores largest_cross_scores(int32_t rows, int32_t cols,
                                std::vector<std::vector<ScoredCell>>& parts) {
  const std::size_t n_parts = parts.size();
  const std::size_t n_rows = static_cast<std::size_t>(rows);
  int64_t total = 0;
  for (const auto& part : parts) total += static_cast<int64_t>(part.size());
  const bool both = n_parts == 2 && total >= meridox::split_floor() / 16;

  // Where each part's cells of each row go: rows in order, and within a row
  // the first part's cells before the second's.
  std::vector<std::vector<int64_t>> next(n_parts, std::vector<int64_t>(n_rows, 0));
  for (std::size_t p = 0; p < n_parts; ++p) {
    for (const ScoredCell& cell : parts[p]) ++next[p][static_cast<std::size_t>(cell.row)];
  }
  std::vector<int64_t> start(n_rows + 1, 0);
  int64_t at = 0;
  for (std::size_t i = 0; i < n_rows; ++i) {
    start[i] = at;
    for (std::size_t p = 0; p < n_parts; ++p) at += std::exchange(next[p][i], at);
  }
  start[n_rows] = at;

  std::vector<int32_t> column;
  std::vector<double> value;
  meridox::reserve_on_huge_pages(column, static_cast<std::size_t>(total));
  meridox::reserve_on_huge_pages(value, static_cast<std::size_t>(total));
  column.resize(static_cast<std::size_t>(total));
  value.resize(static_cast<std::size_t>(total));
  auto scatter = [&](std::size_t p) {
    std::vector<int64_t>& slot = next[p];
    for (const ScoredCell& cell : parts[p]) {
      const int64_t k = slot[static_cast<std::size_t>(cell.row)]++;
      column[static_cast<std::size_t>(k)] = cell.col;
      value[static_cast<std::size_t>(k)] = cell.score;
    }
    std::vector<ScoredCell>().swap(parts[p]);
  };
  if (both) {
    meridox::on_two_cores(true, [&](int half) { scatter(static_cast<std::size_t>(half)); });
  } else {
    for (std::size_t p = 0; p < n_parts; ++p) scatter(p);
  }
  next.clear();

  // Each half of the rows (cut where half the cells are) is rewritten in
  // place; the second half's cells then move down to follow the first's.
  const int32_t cut = static_cast<int32_t>(
      std::lower_bound(start.begin(), start.end() - 1, total / 2) - start.begin());
  const bool split = both && cut > 0 && cut < rows;
  std::vector<int64_t> row_end(n_rows, 0);
  int64_t ends[2] = {0, 0};
  meridox::on_two_cores(split, [&](int half) {
    RowScratch scratch(cols);
    const int32_t first = !split ? 0 : half == 0 ? 0 : cut;
    const int32_t last = !split ? rows : half == 0 ? cut : rows;
    ends[half] = keep_largest_in_place(first, last, start, column.data(), value.data(),
                                       start[static_cast<std::size_t>(first)], row_end, scratch);
  });
  int64_t kept = ends[0];
  if (split) {
    const int64_t from = start[static_cast<std::size_t>(cut)];
    const int64_t moved = ends[1] - from;
    std::memmove(column.data() + kept, column.data() + from, static_cast<std::size_t>(moved) * sizeof(int32_t));
    std::memmove(value.data() + kept, value.data() + from, static_cast<std::size_t>(moved) * sizeof(double));
    for (std::size_t i = static_cast<std::size_t>(cut); i < n_rows; ++i) row_end[i] -= from - kept;
    kept += moved;
  }
  start[0] = 0;
  for (std::size_t i = 0; i < n_rows; ++i) start[i + 1] = row_end[i];
  column.resize(static_cast<std::size_t>(kept));
  value.resize(static_cast<std::size_t>(kept));
  if (kept < total - total / 4) {
    column.shrink_to_fit();
    value.shrink_to_fit();
  }
  return PairScores::sparse(rows, cols, std::move(start), std::move(column), std::move(value));
}
