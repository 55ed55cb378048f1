// The community finder's command line.
#pragma once

#include <string>
#include <vector>

#include "common/option_scanner.hpp"

namespace finder {

struct FinderOptions {
  std::string network;      // -i: the network file
  std::string outdir;       // -o: the output folder to create
  double time_cap = 0;      // -t: seconds allowed for the work around each protein; 0 = no limit
  bool verbose = false;     // -v: counts and timings on standard error
};

// Reads the arguments after the program name into `options`, in the grammar
// of common/option_scanner.hpp (short options only); the result's error is set
// on a bad command line.
meridox::ScannedArgs parse_finder_options(const std::vector<std::string>& args,
                                          FinderOptions& options);

// The text printed by --help.
std::string finder_usage();

}  // namespace finder
