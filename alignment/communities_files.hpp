// Making the communities files of the two networks with the outside community
// finder (finder_program, "./CFinder_commandline" by default).
//
// Run state read: finder_program. Run state written: communities_fn1, communities_fn2.
#pragma once

// Sets communities_fn1/communities_fn2 to "Communities_net1.txt" and
// "Communities_net2.txt" and runs the finder for each network whose file is
// missing in the working directory, gathering its output into that file. A
// finder that cannot be started or finds nothing is reported on standard
// error, and no empty communities file is left behind.
void make_communities_files1(const char* pathA, const char* pathB);
