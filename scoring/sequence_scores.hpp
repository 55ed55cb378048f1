// Reading the sequence similarity score file into AA, BB and AB.
//
// Reads: nodesA, nodesB, sizeA, sizeB. Writes: the self-scores AA and BB, the
// cross-network scores AB as a sparse table (each cell keeps the largest
// score given for its pair; cells without a positive score hold 0), and
// MaxScore (the largest score of any pair of the networks, 0 when none is
// > 0). Other pairs within one network count towards MaxScore only: nothing
// reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "network/protein_registry.hpp"
#include "network/pair_scores.hpp"

// Longest protein label the score file may hold.
constexpr std::size_t kMaxScoreLabel = 127;

// Reads the triples (label, label, score) of the file at `path`. A file that
// cannot be opened, a label longer than kMaxScoreLabel, or a missing,
// non-numeric or non-finite score ends the run with a message naming the file
// and line.
void ReadBlast(const char* path);

// What a score file holds for two networks, as ReadBlast stores it.
struct RawScores {
  std::vector<double> self_a;  // self-score of each protein of A (0 where none)
  std::vector<double> self_b;  // self-score of each protein of B (0 where none)
  PairScores cross;            // largest raw score of each pair across, sparse
  double max_score = 0;        // largest score of any pair of the networks
};

// Reads the score file at `path` for the networks whose proteins are
// `nodes_a` and `nodes_b`; ends the program on a malformed file as ReadBlast does.
RawScores read_raw_scores(const std::string& path, const CNodes& nodes_a, const CNodes& nodes_b);

// Parses a score as the C library reads a floating-point number; false when
// the token is not entirely a number or is infinite or not a number (such a
// score would make every later comparison of pair scores meaningless).
bool parse_score(std::string_view token, double& value);
