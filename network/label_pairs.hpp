// Files of protein pairs named by label: the aligned pairs that meridox writes
// (label of A, tab, label of B, tab, score) and files of true pairs (label of
// A, label of B). Labels are resolved against the two networks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "network/protein_registry.hpp"

namespace meridox {

// One pair of protein ids: first in network A, second in network B.
using IdPair = std::pair<int32_t, int32_t>;

struct PairFileResult {
  std::vector<IdPair> pairs;  // the file's pairs, in file order
  std::vector<double> scores; // entry k: the third token of pair k as a number; NaN when
                              // the line has none or it is not a finite number
  std::string error;          // empty on success; else "file:line: what is wrong"
};

// Reads the first two whitespace-separated tokens of every non-blank line of
// `path` as a label of network A and a label of network B, and a third token,
// when there is one, as the pair's score; anything after it is ignored. A line with one token, or a label that its
// network does not hold, stops the reading with an error naming file and line.
PairFileResult read_label_pairs(const std::string& path, const CNodes& nodes_a,
                                const CNodes& nodes_b);

}  // namespace meridox
