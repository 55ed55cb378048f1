// The command line of meridox-refine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/option_scanner.hpp"
#include "search/search_defaults.hpp"

namespace meridox::refine {

struct RefineOptions {
  std::string network_a, network_b, scores;  // the inputs, as meridox reads them ("-" given: /dev/stdin)
  std::string pairs;                         // the starting alignment ("" with --start random)
  std::string output;                        // -o: refined pairs ("" for standard output, also for "-")
  std::string edges;                         // --edges: conserved interactions ("" for none)
  double beta = search::kDefaultBeta;        // --beta: weight of the sequence share
  bool complete = false;                     // --complete: align the whole smaller network
  int64_t moves = 0;                         // --moves: moves per chain (0: by size,
                                             // search::kDefaultMovesPerProtein)
  double seconds = 0;                        // --time: wall-clock budget (0: none)
  uint64_t seed = search::kDefaultSeed;      // --seed
  bool random_start = false;                 // --start random
  int chains = search::kDefaultChains;       // --chains
  int threads = 0;                           // --threads (0: as many as chains, up to the cores)
  bool quiet = false;                        // -q: no progress lines
};

std::string refine_usage();

// Reads the arguments after the program name into `options`, in the grammar
// of common/option_scanner.hpp; the result's error is set on a bad command line.
ScannedArgs parse_refine_args(const std::vector<std::string>& args, RefineOptions& options);

}  // namespace meridox::refine
