// Making the communities files of the two networks with the outside community
// finder.
//
// Run state written: communities_fn1, communities_fn2.
#pragma once

#include <string>

#include "common/finder_call.hpp"

// How the communities files of a run are made.
struct CommunitiesRun {
  std::string finder = meridox::kDefaultFinder;  // the finder to run (a path, from the working folder)
  // The file the finder reads instead of network A's or B's path, when that
  // could be read only once (a copy); empty: the path itself.
  std::string finder_input_a;
  std::string finder_input_b;
  bool recompute = false;  // run the finder even where a communities file exists
};

// What the making of the communities files found.
struct CommunitiesOutcome {
  bool none_found_a = false;  // the finder ended normally and found no community in A
  bool none_found_b = false;  // likewise in B
};

// Whether the communities file of network `side` (1 or 2) is missing in the
// working folder (the finder will run for it).
bool communities_file_missing(int side);

// Sets communities_fn1/communities_fn2 to "Communities_net1.txt" and
// "Communities_net2.txt" and runs the finder for each network whose file is
// missing in the working directory (for every network with `recompute`),
// gathering its output into that file.
// Only a finder that ended normally in this run is gathered from (status 0,
// or 3: written but cut by its work limit, which is warned about); the file
// is written beside its name and renamed into place only when complete, and
// is empty when the finder found no community. A finder that cannot be
// started, fails or is killed, and gathering that cannot be completed, are
// reported on standard error and leave no communities file: the network then
// has no communities in this run. A finder output folder left by an
// interrupted run is removed first. Each gathered file gets the record of
// alignment/communities_record.hpp; a reused file whose record names another
// network is warned about.
CommunitiesOutcome make_communities_files1(const char* pathA, const char* pathB,
                                           const CommunitiesRun& run = {});
