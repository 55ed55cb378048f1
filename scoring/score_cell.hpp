// Where one score triple of the score file belongs, and how a raw cross-network
// score becomes a pair similarity. The aligner's score stage and the programs
// that read score files themselves share these rules, so that every program
// sees the same cells and the same values.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "scoring/label_ids.hpp"

// The cell a triple (first, second, score) is for.
struct ScoreCell {
  enum Kind {
    kNone,     // neither a pair within A, within B, nor across: skipped
    kSelfA,    // a self-score of protein row of A
    kSelfB,    // a self-score of protein row of B
    kCross,    // the pair (row of A, column of B)
    kWithinA,  // two different proteins of A: counts towards the largest score only
    kWithinB,  // two different proteins of B: likewise
  };
  Kind kind;
  int32_t row;     // protein of A (kSelfA, kCross) or of B (kSelfB)
  int32_t column;  // protein of B (kCross)
};

// Two labels of A make a pair within A, even when either is also a label of B;
// failing that, a label of A and a label of B make a cross pair; failing that,
// two labels of B make a pair within B.
inline ScoreCell classify_triple(LabelIds first, LabelIds second) {
  const int32_t aHi = std::max(first.a, second.a), aLo = std::min(first.a, second.a);
  const int32_t bHi = std::max(first.b, second.b), bLo = std::min(first.b, second.b);
  if (aLo >= 0) return {aHi == aLo ? ScoreCell::kSelfA : ScoreCell::kWithinA, aHi, -1};
  if (aHi >= 0 && bHi >= 0) return {ScoreCell::kCross, aHi, bHi};
  if (bLo >= 0) return {bHi == bLo ? ScoreCell::kSelfB : ScoreCell::kWithinB, bHi, -1};
  return {ScoreCell::kNone, -1, -1};
}

// The similarity of a pair with raw score s > 0, given the self-scores selfA
// and selfB of its two proteins (0 where none was read) and the file's largest
// score: s over the geometric mean of the self-scores, or over max_score where
// either is missing; a value above 1 is taken over the larger self-score instead.
inline double normalised_score(double s, double selfA, double selfB, double max_score) {
  const double c = selfA != 0 && selfB != 0 ? s / std::sqrt(selfA * selfB) : s / max_score;
  return c > 1 ? s / std::max(selfA, selfB) : c;
}
