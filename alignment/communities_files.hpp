// Making the communities files of the two networks with the outside community
// finder.
//
// Run state written: communities_fn1, communities_fn2.
#pragma once

#include <string>

#include "common/finder_call.hpp"

// Sets communities_fn1/communities_fn2 to "Communities_net1.txt" and
// "Communities_net2.txt" and runs the finder for each network whose file is
// missing in the working directory, running `finder` (a path, called from the
// working directory) and gathering its output into that file.
// Only a finder that ended normally in this run is gathered from (status 0,
// or 3: written but cut by its work limit, which is warned about); the file
// is written beside its name and renamed into place only when complete. A
// finder that cannot be started, fails, is killed or finds nothing, and
// gathering that cannot be completed, are reported on standard error and
// leave no communities file: the network then has no communities in this run.
// A finder output folder left by an interrupted run is removed first.
void make_communities_files1(const char* pathA, const char* pathB,
                             const std::string& finder = meridox::kDefaultFinder);
