// A second look at the labels of a score file: which proteins of the two
// networks they name as written, how many name no protein, and which of those
// would name one once a common difference between databases is undone
// (network/name_variants.hpp). The scores themselves are read by
// read_raw_scores alone; this survey changes nothing and runs only when the
// driver needs its figures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/name_variants.hpp"

class CNodes;

struct ScoreLabelSurvey {
  bool done = false;          // false: the file is no regular file and was not read again
  std::vector<char> named_a;  // per protein of A: some label names it as written
  std::vector<char> named_b;  // per protein of B: likewise
  long unknown = 0;           // distinct labels that name no protein of either network
  std::vector<std::string> unknown_examples;  // the first three of them, in file order
  VariantTallies variants_a;                  // those of them that name a protein of A once changed
  VariantTallies variants_b;                  // the same for B

  // Proteins of a network that some label names as written.
  static int32_t count(const std::vector<char>& named);
};

// Reads the triples of the score file at `path` again (it has been read whole
// once, so it is well formed) and sorts its labels. Labels are matched as the
// score reader matches them. A path that is no regular file (a pipe) is not
// read: `done` stays false.
ScoreLabelSurvey survey_score_labels(const std::string& path, const CNodes& nodes_a,
                                     const CNodes& nodes_b);
