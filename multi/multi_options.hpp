// The command line of meridox-multi.
#pragma once

#include <string>
#include <vector>

#include "common/option_scanner.hpp"
#include "multi/candidate_links.hpp"
#include "multi/class_merging.hpp"
#include "search/search_defaults.hpp"

namespace meridox::multi {

struct MultiOptions {
  std::string manifest;        // the manifest file
  std::string output;          // -o: the classes file
  std::string edges;           // --edges: conserved interactions between classes ("" for none)
  std::string html;            // --html: the classes' report page ("" for none)
  std::string work;            // --work: folder of the pairwise runs ("" for OUTPUT.pairs)
  std::string meridox;         // --meridox: the aligner to run ("" for the one beside this program)
  int threads = 2;             // --threads: threads and pairwise runs at once
  LinkSettings links;          // --ratio, --aligned-bonus, --topology-weight, --sequence-only
  MergeSettings merge;         // --triangle-weight, --class-support, --paralog-support,
                               // --min-link, --min-class-share, --no-paralogs
  int64_t refine_moves = search::kDefaultMovesPerProtein;  // --refine-moves: search moves per
                                                          // protein (0: no refinement)
  int rounds = 5;              // --rounds: consensus rounds
  bool quiet = false;          // -q: no progress lines
};

std::string multi_usage();

// Reads the arguments after the program name into `options`, in the grammar
// of common/option_scanner.hpp; the result's error is set on a bad command line.
ScannedArgs parse_multi_args(const std::vector<std::string>& args, MultiOptions& options);

}  // namespace meridox::multi
