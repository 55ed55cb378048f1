// The command line of meridox-refine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace meridox::refine {

// Weight of the sequence share in the objective unless --beta says otherwise.
constexpr double kDefaultBeta = 0.5;
// Moves per chain and per protein of the two networks unless --moves or --time says otherwise.
constexpr int64_t kDefaultMovesPerProtein = 1000;

struct RefineOptions {
  std::string network_a, network_b, scores;  // the inputs, as meridox reads them
  std::string pairs;                         // the starting alignment ("" with --start random)
  std::string output;                        // -o: refined pairs ("" for standard output)
  std::string edges;                         // --edges: conserved interactions ("" for none)
  double beta = kDefaultBeta;                // --beta: weight of the sequence share
  bool complete = false;                     // --complete: align the whole smaller network
  int64_t moves = 0;                         // --moves: moves per chain (0: by size)
  double seconds = 0;                        // --time: wall-clock budget (0: none)
  uint64_t seed = 1;                         // --seed
  bool random_start = false;                 // --start random
  int chains = 2;                            // --chains
  int threads = 0;                           // --threads (0: as many as chains, up to the cores)
  bool quiet = false;                        // -q: no progress lines
  bool help = false;                         // -h: print the usage
};

std::string refine_usage();

// The options of `args` (the arguments after the program name), or nothing
// with `error` set.
std::optional<RefineOptions> parse_refine_args(const std::vector<std::string>& args,
                                               std::string& error);

}  // namespace meridox::refine
