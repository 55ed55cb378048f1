// Reading the sequence similarity score file into AA, BB and AB.
//
// Reads: nodesA, nodesB, sizeA, sizeB. Writes: the self-scores AA and BB, the
// cross-network scores AB as a sparse table (each cell keeps the largest
// score given for its pair; cells without a positive score hold 0), and
// MaxScore (the largest score of any pair of the networks, 0 when none is
// > 0). Other pairs within one network count towards MaxScore only: nothing
// reads them.
#pragma once

#include <string_view>

// Longest protein label the score file may hold.
constexpr std::size_t kMaxScoreLabel = 127;

// Reads the triples (label, label, score) of the file at `path`. A file that
// cannot be opened, a label longer than kMaxScoreLabel, or a missing,
// non-numeric or non-finite score ends the run with a message naming the file
// and line.
void ReadBlast(const char* path);

// Parses a score as the C library reads a floating-point number; false when
// the token is not entirely a number or is infinite or not a number (such a
// score would make every later comparison of pair scores meaningless).
bool parse_score(std::string_view token, double& value);
