// The pairwise alignments a manifest does not give, computed by running the
// installed meridox once for each such pair.
//
// Each run is a process of its own (meridox keeps its run state in one
// process) in a folder of its own, WORK/X-Y for species X and Y ('-' cannot
// be part of a species name); two runs go at once when threads allow. Which
// runs end first does not matter: each pair's result has its own place.
// A folder left by an earlier run is reused, with the communities files
// meridox made there, only when its record shows the same inputs
// (pair_folder_record.hpp); otherwise its communities files are removed
// first, with a warning unless quiet.
#pragma once

#include <string>

#include "multi/manifest.hpp"

namespace meridox::multi {

struct PairRunSettings {
  std::string meridox;   // the meridox program to run
  std::string work;      // the folder holding one folder a pair
  int threads = 2;       // runs at once
  bool quiet = false;    // no progress lines
};

// The meridox installed beside this program; "meridox" in the current
// folder's terms (a start that then fails) when there is none.
std::string meridox_beside_this_program();

// Runs meridox for every pair of `manifest` without an alignment and sets the
// pair's alignment to the file it wrote. A run that cannot start or fails
// ends the program with a message naming the pair and its folder.
void compute_missing_alignments(Manifest& manifest, const PairRunSettings& settings);

}  // namespace meridox::multi
