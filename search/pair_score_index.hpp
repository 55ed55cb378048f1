// The normalised cross-network pair scores, indexed both ways for the search.
//
// The scores are those the aligner's pair similarity starts from (same
// triples, same labels, the largest score of a repeated pair, the same
// normalisation by self-scores), so score(a, b) equals the aligner's sequence
// pair similarity of a and b, 0 included. Only the pairs the file scores
// positive are stored; a few of them may normalise to 0 (a tiny score, or
// huge self-scores). Invariants: partners_of_a(a) is ascending and holds
// each B protein at most once; partners_of_b(b) holds the same pairs seen
// from b, ascending in the A protein; best_of_a(a) is the largest score of
// a's pairs, 0 when it has none or all normalised to 0.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "network/protein_registry.hpp"
#include "network/pair_scores.hpp"

namespace meridox::search {

class PairScoreIndex {
 public:
  // Indexes `by_a`: a sparse table of rows of A proteins and columns of B
  // proteins whose stored cells are positive.
  // `self_a`, `self_b`: the raw self-scores of the proteins (0 where none;
  // empty when unknown).
  explicit PairScoreIndex(PairScores by_a, std::vector<double> self_a = {},
                          std::vector<double> self_b = {});

  // Normalised score of a and b; 0 when the file gives none.
  double score(int32_t a, int32_t b) const { return by_a_.at(a, b); }
  // The B proteins that a has a score with, ascending.
  std::span<const int32_t> partners_of_a(int32_t a) const {
    return {by_a_.columns() + by_a_.row_begin(a), by_a_.columns() + by_a_.row_end(a)};
  }
  // The scores of a with partners_of_a(a), in the same order.
  std::span<const double> scores_of_a(int32_t a) const {
    return {by_a_.values() + by_a_.row_begin(a), by_a_.values() + by_a_.row_end(a)};
  }
  // The A proteins that b has a score with, ascending.
  std::span<const int32_t> partners_of_b(int32_t b) const {
    return {by_b_.columns() + by_b_.row_begin(b), by_b_.columns() + by_b_.row_end(b)};
  }
  double best_of_a(int32_t a) const { return best_a_[a]; }
  double best_of_b(int32_t b) const { return best_b_[b]; }
  // Whether the score file gives a a positive score: a self-score or a cross score.
  bool scored_a(int32_t a) const { return best_a_[a] > 0 || (!self_a_.empty() && self_a_[a] > 0); }
  bool scored_b(int32_t b) const { return best_b_[b] > 0 || (!self_b_.empty() && self_b_[b] > 0); }

 private:
  PairScores by_a_;              // the pairs by A protein
  PairScores by_b_;              // the same pairs by B protein
  std::vector<double> best_a_;   // largest score of each A protein
  std::vector<double> best_b_;   // largest score of each B protein
  std::vector<double> self_a_;   // raw self-score of each A protein (may be empty)
  std::vector<double> self_b_;   // raw self-score of each B protein (may be empty)
};

// Reads the score file at `path` for the networks whose registries are
// nodes_a and nodes_b and normalises its cross scores as the aligner does;
// ends the program with "FILE:LINE: ..." on a malformed triple, and with a
// message when no score is positive or a score normalises to infinity.
PairScoreIndex read_pair_scores(const std::string& path, const CNodes& nodes_a,
                                const CNodes& nodes_b);

}  // namespace meridox::search
