// Files of protein pairs named by label: the aligned pairs that meridox writes
// (label of A, tab, label of B, tab, score) and files of true pairs (label of
// A, label of B). Labels are resolved against the two networks, as the name
// index resolves them (a leading '.' is not told apart).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "network/protein_registry.hpp"
#include "network/relabelled_labels.hpp"

namespace meridox {

// One pair of protein ids: first in network A, second in network B.
using IdPair = std::pair<int32_t, int32_t>;

// What a pair naming a protein outside the networks does.
enum class OutsidePairs {
  kRefuse,  // stops the reading with an error (an alignment of the two networks)
  kSkip,    // is left out and counted (true pairs, which may cover whole proteomes)
};

struct PairFileResult {
  std::vector<IdPair> pairs;  // the file's pairs inside the networks, in file order
  std::vector<double> scores; // entry k: the third token of pair k as a number; NaN when
                              // the line has none or it is not a finite number
  std::string error;          // empty on success; else "file:line: what is wrong"
  long outside = 0;           // pairs left out (kSkip): a label names no protein of its network
  std::string first_outside;  // why the first of them was left out: "line N: what"
  RelabelledLabels relabelled;  // labels found only by a leading '.' added or dropped
};

// Reads the first two whitespace-separated tokens of every non-blank line of
// `path` as a label of network A and a label of network B, and a third token,
// when there is one, as the pair's score; anything after it is ignored. A
// line with one token stops the reading with an error naming file and line;
// so does a label that its network does not hold, unless `outside` is kSkip.
PairFileResult read_label_pairs(const std::string& path, const CNodes& nodes_a,
                                const CNodes& nodes_b,
                                OutsidePairs outside = OutsidePairs::kRefuse);

// Warns about what the reading of `path` let pass: the labels found only by
// a leading '.' added or dropped, and the pairs left out with the number of
// pairs of the file ("N of the M true pairs of PATH name a protein outside
// the networks and are left out (first, line L: why)"), `kind` naming the
// pairs ("true pairs", "aligned pairs").
void warn_about_pairs(const std::string& path, const PairFileResult& read, const char* kind);

}  // namespace meridox
