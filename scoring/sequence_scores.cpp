#include "scoring/sequence_scores.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "scoring/score_cell.hpp"
#include "state/run_state.hpp"

bool parse_score(std::string_view token, double& value) {
  const char* first = token.data();
  const char* last = first + token.size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc() && end == last) return std::isfinite(value);
  // Forms that from_chars leaves to strtod: a leading '+', hexadecimal
  // numbers, and values beyond the range of a double.
  std::string copy(token);
  char* stop = nullptr;
  value = std::strtod(copy.c_str(), &stop);
  return !copy.empty() && stop == copy.c_str() + copy.size() && std::isfinite(value);
}

RawScores read_raw_scores(const std::string& path, const CNodes& nodes_a,
                          const CNodes& nodes_b) {
  RawScores raw;
  raw.self_a.assign(static_cast<std::size_t>(nodes_a.GetNumNodes()), 0.0);
  raw.self_b.assign(static_cast<std::size_t>(nodes_b.GetNumNodes()), 0.0);
  meridox::TextInput in;
  if (!in.open(path)) meridox::fail_to_open(path, in.error());

  auto reject = [&](const std::string& what) { meridox::fail_at(path, in.line(), what); };
  auto look_up = [&](std::string_view label) {
    if (label.size() > kMaxScoreLabel) {
      reject("protein label longer than " + std::to_string(kMaxScoreLabel) + " characters");
    }
    const uint64_t hash = CTrieTree::Hash(label);
    return LabelIds{nodes_a.Search(label, hash), nodes_b.Search(label, hash)};
  };

  // The cross-network scores, gathered as read; a cell keeps the largest.
  std::vector<ScoredCell> cross;
  std::string_view token;
  while (in.next_token(token)) {
    LabelIds first = look_up(token);
    if (!in.next_token(token)) reject("incomplete triple: a label and a score are missing");
    LabelIds second = look_up(token);
    if (!in.next_token(token)) reject("incomplete triple: the score is missing");
    double s;
    if (!parse_score(token, s)) {
      reject("score is not a finite number: '" + std::string(token) + "'");
    }

    // Of the pairs within one network only the self-scores are ever read
    // (they normalise the pair scores); the others count towards the largest
    // score but are not kept. A score of 0 or below never changes a cell.
    const ScoreCell target = classify_triple(first, second);
    switch (target.kind) {
      case ScoreCell::kNone: continue;
      case ScoreCell::kSelfA: raw.self_a[target.row] = std::max(raw.self_a[target.row], s); break;
      case ScoreCell::kSelfB: raw.self_b[target.row] = std::max(raw.self_b[target.row], s); break;
      case ScoreCell::kCross:
        if (s > 0) cross.push_back({target.row, target.column, s});
        break;
      case ScoreCell::kWithinA:
      case ScoreCell::kWithinB: break;
    }
    if (s > raw.max_score) raw.max_score = s;
  }
  raw.cross = largest_scores_table(nodes_a.GetNumNodes(), nodes_b.GetNumNodes(), cross);
  return raw;
}

void ReadBlast(const char* path) {
  RawScores raw = read_raw_scores(path, *nodesA, *nodesB);
  AA = std::move(raw.self_a);
  BB = std::move(raw.self_b);
  AB = std::move(raw.cross);
  MaxScore = raw.max_score;
}
