// The community finder's command line.
#pragma once

#include <string>
#include <vector>

namespace finder {

struct FinderOptions {
  std::string network;      // -i: the network file
  std::string outdir;       // -o: the output folder to create
  double time_cap = 0;      // -t: seconds allowed for the work around each protein; 0 = no limit
  bool verbose = false;     // -v: counts and timings on standard error
  bool help = false;        // -h, --help
  bool version = false;     // --version
};

// Parses the arguments after the program name; false, with `error` set, when
// they are not a valid command line.
bool parse_finder_options(const std::vector<std::string>& args, FinderOptions& options,
                          std::string& error);

// The text printed by --help.
std::string finder_usage();

}  // namespace finder
