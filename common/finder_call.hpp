// How meridox runs the community finder, written once for both programs: the
// finder's name, the path meridox starts unless told otherwise, the command
// line it passes, and the exit statuses after which there are communities to
// gather.
#pragma once

#include <string>
#include <vector>

namespace meridox {

// The finder's program name (the file name it is installed under).
inline constexpr char kFinderName[] = "CFinder_commandline";
// The finder a run of meridox starts unless told otherwise, from its working folder.
inline constexpr char kDefaultFinder[] = "./CFinder_commandline";

// The finder's arguments for the network file `network` and the output
// folder `folder`: "-i NETWORK -t 1 -o FOLDER" (a work limit of 1).
inline std::vector<std::string> finder_arguments(const std::string& network,
                                                 const std::string& folder) {
  return {"-i", network, "-t", "1", "-o", folder};
}

// The finder's exit statuses: done; and communities written but cut short by
// the work limit (a limit counted in work, so the same input is cut the same
// way on every machine). Both leave communities to gather. 1 is an error and
// 2 a bad command line.
inline constexpr int kFinderDone = 0;
inline constexpr int kFinderIncomplete = 3;

}  // namespace meridox
