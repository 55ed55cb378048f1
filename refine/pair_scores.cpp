/*
 * Turns a list of scored pairs, each keyed a * size_b + b, into two compressed tables, one grouped
 * by A protein and one by B protein. Both constructors end in index(), which walks the keys twice,
 * first to count and then to place, and needs them ascending. Lookups afterwards bisect a single
 * row.
 */
#include "refine/pair_scores.hpp"

#include <algorithm>

#include "common/diagnostics.hpp"
#include "scoring/score_cell.hpp"
#include "scoring/sequence_scores.hpp"

namespace meridox::refine {

PairScores::PairScores(const std::string& path, const CNodes& nodes_a, const CNodes& nodes_b) {
  const int32_t size_a = nodes_a.GetNumNodes(), size_b = nodes_b.GetNumNodes();
  const RawScores raw = read_raw_scores(path, nodes_a, nodes_b);
  if (raw.max_score <= 0) {
    fail(path + ": no positive score for any protein of the two networks; the scores cannot "
                "be normalised");
  }
  std::vector<std::pair<int64_t, double>> cells;  // normalised scores by a * size_b + b, ascending
  // index() does not sort, so the keys must already ascend here: a grows in this loop, and
  // for_each_cell has to visit b in ascending order.
  for (int32_t a = 0; a < size_a; ++a) {
    raw.cross.for_each_cell(a, [&](int32_t b, double s) {
      cells.emplace_back(int64_t{a} * size_b + b,
                         normalised_score(s, raw.self_a[a], raw.self_b[b], raw.max_score));
    });
  }
  index(size_a, size_b, cells);
}

PairScores::PairScores(int32_t size_a, int32_t size_b,
                       std::vector<std::pair<int64_t, double>> cells) {
  std::sort(cells.begin(), cells.end());
  index(size_a, size_b, cells);
}

void PairScores::index(int32_t size_a, int32_t size_b,
                       const std::vector<std::pair<int64_t, double>>& cells) {
  row_at_.assign(size_a + 1, 0);
  column_at_.assign(size_b + 1, 0);
  best_a_.assign(size_a, 0.0);
  best_b_.assign(size_b, 0.0);
  for (const auto& [at, s] : cells) {
    // Counting one slot late lets the running sums below turn slot a into the start of row a. With
    // size_b 5, key 13 is a = 2, b = 3 and raises row_at_[3] and column_at_[4].
    ++row_at_[at / size_b + 1];
    ++column_at_[at % size_b + 1];
  }
  for (int32_t a = 0; a < size_a; ++a) row_at_[a + 1] += row_at_[a];
  for (int32_t b = 0; b < size_b; ++b) column_at_[b + 1] += column_at_[b];
  row_.resize(cells.size());
  column_.resize(cells.size());
  // The next free slot of each column, a copy because column_at_ must keep the starts. Ascending
  // keys fill each column in ascending A order.
  std::vector<int64_t> column_fill(column_at_.begin(), column_at_.end() - 1);
  std::size_t k = 0;
  for (const auto& [at, s] : cells) {
    const int32_t a = static_cast<int32_t>(at / size_b), b = static_cast<int32_t>(at % size_b);
    row_[k++] = {b, s};
    column_[column_fill[b]++] = {a, s};
    best_a_[a] = std::max(best_a_[a], s);
    best_b_[b] = std::max(best_b_[b], s);
  }
}

double PairScores::score(int32_t a, int32_t b) const {
  const auto r = row(a);
  auto it = std::lower_bound(r.begin(), r.end(), b,
                             [](const ScoredPartner& p, int32_t x) { return p.partner < x; });
  return it != r.end() && it->partner == b ? it->score : 0.0;
}

}  // namespace meridox::refine
