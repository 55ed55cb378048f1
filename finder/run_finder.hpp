// The community finder's whole run: command line, network, cliques,
// communities, output folder.
#pragma once

#include <string>
#include <vector>

namespace finder {

// Runs the finder on the arguments after the program name; returns the exit
// status (0 done, 1 error, 2 bad command line, 3 written but incomplete).
int run_finder(const std::vector<std::string>& args);

}  // namespace finder
