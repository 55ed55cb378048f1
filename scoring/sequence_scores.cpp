#include "scoring/sequence_scores.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "state/run_state.hpp"

namespace {

// Ids of a label in network A's and network B's registries (negative when absent).
struct LabelIds {
  int32_t a;
  int32_t b;
};

}  // namespace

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

void ReadBlast(const char* path) {
  MaxScore = 0;
  AA.assign(static_cast<std::size_t>(sizeA), 0.0);
  BB.assign(static_cast<std::size_t>(sizeB), 0.0);
  meridox::TextInput in;
  if (!in.open(path)) meridox::fail_to_open(path, in.error());

  auto reject = [&](const std::string& what) { meridox::fail_at(path, in.line(), what); };
  auto look_up = [&](std::string_view label) {
    if (label.size() > kMaxScoreLabel) {
      reject("protein label longer than " + std::to_string(kMaxScoreLabel) + " characters");
    }
    const uint64_t hash = CTrieTree::Hash(label);
    return LabelIds{nodesA->Search(label, hash), nodesB->Search(label, hash)};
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

    const int32_t aHi = std::max(first.a, second.a), aLo = std::min(first.a, second.a);
    const int32_t bHi = std::max(first.b, second.b), bLo = std::min(first.b, second.b);
    // Of the pairs within one network only the self-scores are ever read
    // (they normalise the pair scores); the others count towards MaxScore
    // but are not kept. A score of 0 or below never changes a cell.
    if (aLo >= 0) {
      if (aHi == aLo && s > AA[aHi]) AA[aHi] = s;
    } else if (aHi >= 0 && bHi >= 0) {
      if (s > 0) cross.push_back({aHi, bHi, s});
    } else if (bLo >= 0) {
      if (bHi == bLo && s > BB[bHi]) BB[bHi] = s;
    } else {
      continue;
    }
    if (s > MaxScore) MaxScore = s;
  }
  AB = largest_scores_table(sizeA, sizeB, cross);
}
