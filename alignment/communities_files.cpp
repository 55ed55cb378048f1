#include "alignment/communities_files.hpp"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "alignment/child_process.hpp"
#include "common/diagnostics.hpp"
#include "state/run_state.hpp"

namespace {

bool file_exists(const char* name) {
  struct stat info;
  return stat(name, &info) == 0;
}

// Runs the finder on one network file, writing into `folder`.
ChildOutcome run_finder(const char* network_path, const char* folder) {
  return run_child(finder_program, {"-i", network_path, "-t", "1", "-o", folder});
}

// The command that gathers the finder's output in `folder` into `file`.
std::string gather_command(const char* folder, const char* file) {
  return std::string("cat ./") + folder + "/k=*/communities >" + file;
}

// After the gathering step: a communities file that is missing or empty holds
// no communities. An empty one is removed, so that later runs in this folder
// run the finder again instead of silently going on without communities.
void check_gathered(const ChildOutcome& finder, const char* network_path, const char* file) {
  if (!finder.started) {
    meridox::warn("cannot start " + finder_program + " for " + network_path + ": " +
                  finder.error + "; the network has no communities in this run");
  }
  struct stat info;
  bool present = stat(file, &info) == 0;
  if (present && info.st_size > 0) return;
  if (present) std::remove(file);
  if (finder.started) {
    meridox::warn(finder_program + " found no communities in " + network_path +
                  "; the network has no communities in this run");
  }
}

}  // namespace

void make_communities_files1(const char* pathA, const char* pathB) {
  std::strcpy(communities_fn1, "Communities_net1.txt");
  std::strcpy(communities_fn2, "Communities_net2.txt");
  std::printf("%s %s %s %s\n", pathA, pathB, communities_fn1, communities_fn2);

  if (!file_exists(communities_fn1)) {
    ChildOutcome finder = run_finder(pathA, "CFinder_net1");
    std::printf("%s -i %s -t 1 -o CFinder_net1\n", finder_program.c_str(), pathA);
    run_shell(gather_command("CFinder_net1", communities_fn1));
    run_shell("rm -r ./CFinder_net1");
    check_gathered(finder, pathA, communities_fn1);
  }

  if (!file_exists(communities_fn2)) {
    ChildOutcome finder = run_finder(pathB, "CFinder_net2");
    std::string gather = gather_command("CFinder_net2", communities_fn2);
    std::printf("%s\n", gather.c_str());
    run_shell(gather);
    run_shell("rm -r ./CFinder_net2");
    check_gathered(finder, pathB, communities_fn2);
  }
}
