#include "refine/pair_scores.hpp"

#include <algorithm>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "scoring/score_cell.hpp"
#include "scoring/sequence_scores.hpp"

namespace meridox::refine {

PairScores::PairScores(const std::string& path, const CNodes& nodes_a, const CNodes& nodes_b) {
  const int32_t size_a = nodes_a.GetNumNodes(), size_b = nodes_b.GetNumNodes();
  TextInput in;
  if (!in.open(path)) fail_to_open(path, in.error());
  auto look_up = [&](std::string_view label) {
    if (label.size() > kMaxScoreLabel) {
      fail_at(path, in.line(),
              "protein label longer than " + std::to_string(kMaxScoreLabel) + " characters");
    }
    const uint64_t hash = CTrieTree::Hash(label);
    return LabelIds{nodes_a.Search(label, hash), nodes_b.Search(label, hash)};
  };

  std::vector<double> self_a(size_a, 0.0), self_b(size_b, 0.0);
  std::vector<std::pair<int64_t, double>> cells;  // raw cross scores by a * size_b + b
  double max_score = 0;
  std::string_view token;
  while (in.next_token(token)) {
    const LabelIds first = look_up(token);
    if (!in.next_token(token)) {
      fail_at(path, in.line(), "incomplete triple: a label and a score are missing");
    }
    const LabelIds second = look_up(token);
    if (!in.next_token(token)) fail_at(path, in.line(), "incomplete triple: the score is missing");
    double s;
    if (!parse_score(token, s)) {
      fail_at(path, in.line(), "score is not a finite number: '" + std::string(token) + "'");
    }
    const ScoreCell target = classify_triple(first, second);
    if (target.kind == ScoreCell::kNone) continue;
    max_score = std::max(max_score, s);
    if (target.kind == ScoreCell::kSelfA) self_a[target.row] = std::max(self_a[target.row], s);
    if (target.kind == ScoreCell::kSelfB) self_b[target.row] = std::max(self_b[target.row], s);
    if (target.kind == ScoreCell::kCross && s > 0) {
      cells.emplace_back(int64_t{target.row} * size_b + target.column, s);
    }
  }
  if (max_score <= 0) {
    fail(path + ": no positive score for any protein of the two networks; the scores cannot "
                "be normalised");
  }
  // A repeated pair keeps its largest score.
  std::sort(cells.begin(), cells.end());
  std::size_t kept = 0;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    if (kept > 0 && cells[kept - 1].first == cells[k].first) {
      cells[kept - 1].second = cells[k].second;  // ascending, so the later one is larger
    } else {
      cells[kept++] = cells[k];
    }
  }
  cells.resize(kept);
  for (auto& [at, s] : cells) {
    s = normalised_score(s, self_a[at / size_b], self_b[at % size_b], max_score);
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
    ++row_at_[at / size_b + 1];
    ++column_at_[at % size_b + 1];
  }
  for (int32_t a = 0; a < size_a; ++a) row_at_[a + 1] += row_at_[a];
  for (int32_t b = 0; b < size_b; ++b) column_at_[b + 1] += column_at_[b];
  row_.resize(cells.size());
  column_.resize(cells.size());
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
