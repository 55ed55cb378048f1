// The normalised cross-network pair scores of a score file, held sparsely:
// only the pairs the file gives a positive score are stored.
//
// Read as the aligner reads the file (same triples, same labels, the largest
// score of a repeated pair, the same normalisation by self-scores), so that
// score(a, b) equals the aligner's pair similarity of a and b, 0 included.
// Invariants: row(a) is ascending in the B protein and holds each B protein at
// most once; column(b) holds the same pairs seen from b, ascending in the A
// protein; best_of_a(a) is the largest score of row(a), 0 when it is empty.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "network/protein_registry.hpp"

namespace meridox::refine {

struct ScoredPartner {
  int32_t partner;  // protein of the other network
  double score;     // normalised pair score, > 0
};

class PairScores {
 public:
  // Reads the score file; ends the program with "FILE:LINE: ..." on a
  // malformed triple and with a message when no score is positive.
  PairScores(const std::string& path, const CNodes& nodes_a, const CNodes& nodes_b);
  // Builds the scores from (A protein, B protein, normalised score) triples
  // (for tests); pairs must not repeat.
  PairScores(int32_t size_a, int32_t size_b, std::vector<std::pair<int64_t, double>> cells);

  // Normalised score of a and b; 0 when the file gives none.
  double score(int32_t a, int32_t b) const;
  std::span<const ScoredPartner> row(int32_t a) const {
    return {row_.data() + row_at_[a], row_.data() + row_at_[a + 1]};
  }
  std::span<const ScoredPartner> column(int32_t b) const {
    return {column_.data() + column_at_[b], column_.data() + column_at_[b + 1]};
  }
  double best_of_a(int32_t a) const { return best_a_[a]; }
  double best_of_b(int32_t b) const { return best_b_[b]; }
  int64_t cells() const { return static_cast<int64_t>(row_.size()); }

 private:
  // Fills rows and columns from cells keyed a * size_b + b, ascending.
  void index(int32_t size_a, int32_t size_b,
             const std::vector<std::pair<int64_t, double>>& cells);

  std::vector<int64_t> row_at_;          // row(a): row_[row_at_[a] .. row_at_[a + 1])
  std::vector<ScoredPartner> row_;       // pairs by A protein
  std::vector<int64_t> column_at_;       // column(b): column_[column_at_[b] .. column_at_[b + 1])
  std::vector<ScoredPartner> column_;    // pairs by B protein
  std::vector<double> best_a_;           // largest score of each A protein
  std::vector<double> best_b_;           // largest score of each B protein
};

}  // namespace meridox::refine
