#include "alignment/communities_files.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "alignment/working_files.hpp"
#include "alignment/communities_record.hpp"
#include "common/child_process.hpp"
#include "common/diagnostics.hpp"
#include "common/finder_call.hpp"
#include "common/staged_file.hpp"
#include "driver/state/run_state.hpp"
#include "network/header_line.hpp"

namespace {

namespace fs = std::filesystem;

using meridox::kFinderDone;
using meridox::kFinderIncomplete;

bool file_exists(const char* name) {
  struct stat info;
  return lstat(name, &info) == 0;
}

// The tail of every warning about a network left without communities.
const char kNoCommunities[] = "; the network has no communities in this run";

// Runs the finder on one network file, writing into `folder`. A folder of
// that name can only be left from an interrupted run (the finder would refuse
// it): it is removed first. The finder is told through its environment that
// meridox runs it (its arguments are fixed), so that it leaves the warnings
// about the network to meridox.
ChildOutcome run_finder(const std::string& finder, const std::string& network_path,
                        const char* folder) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(folder, ec))) {
    meridox::warn(std::string("removing ") + folder + ", left from an interrupted run");
    fs::remove_all(folder, ec);
  }
  return run_child(finder, meridox::finder_arguments(network_path, folder),
                   {parent_warns_marker()});
}

// The command that the gathering stands for (printed for network B).
std::string gather_command(const char* folder, const char* file) {
  return std::string("cat ./") + folder + "/k=*/communities >" + file;
}

// Why the finder's run on `network_path` gave nothing to gather, or "" when it did.
std::string finder_failure(const std::string& program, const ChildOutcome& finder,
                           const char* network_path) {
  const std::string path = network_path;
  if (!finder.started) return "cannot start " + program + " for " + path + ": " + finder.error;
  if (finder.status == kFinderDone || finder.status == kFinderIncomplete) return "";
  if (finder.status > 128) {
    return program + " was ended by signal " + std::to_string(finder.status - 128) +
           " while working on " + path;
  }
  return program + " failed on " + path + " (exit status " +
         std::to_string(finder.status) + ")";
}

// Concatenates the files `folder`/k=*/communities, in name order, into
// `file`, which appears only when complete (empty when the finder found
// nothing, as the shell's concatenation would leave it); false with `error`
// set when the folder cannot be read or the file cannot be written.
bool gather(const char* folder, const char* file, bool& empty, std::string& error) {
  std::vector<std::string> parts;
  std::error_code ec, missing;  // `missing`: a file or folder that is not there is no error
  if (fs::exists(fs::symlink_status(folder, missing))) {  // no folder: nothing found
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("k=", 0) == 0 && fs::is_regular_file(entry.path() / "communities", missing))
        parts.push_back(name);
    }
  }
  if (ec) {
    error = "cannot read " + std::string(folder) + ": " + ec.message();
    return false;
  }
  std::sort(parts.begin(), parts.end());
  meridox::StagedFile out;
  if (!out.open(file)) {
    error = "cannot write " + std::string(file) + ": " + out.error();
    return false;
  }
  std::vector<char> buffer(1 << 16);
  std::size_t written = 0;
  for (const std::string& part : parts) {
    const std::string path = std::string(folder) + "/" + part + "/communities";
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
      error = "cannot read " + path + ": " + std::strerror(errno);
      return false;
    }
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
      if (!out.write(std::string_view(buffer.data(), got))) break;
      written += got;
    }
    const bool read_failed = std::ferror(in) != 0;
    std::fclose(in);
    if (read_failed) {
      error = "cannot read " + path;
      return false;
    }
    if (!out.error().empty()) {
      error = "cannot write " + std::string(file) + ": " + out.error();
      return false;
    }
  }
  empty = written == 0;
  if (!out.finish() || !out.commit()) {
    error = "cannot write " + std::string(file) + ": " + out.error();
    return false;
  }
  return true;
}

// Makes the communities file `file` of the network at `network_path` with the
// finder's output folder `folder`, the finder reading `finder_input` (the
// network's path, or a copy of a network that could be read only once);
// `print_gather` selects what is printed (network A: the finder's command
// line after it ran; network B: the gathering command before it runs). True
// when the finder ended normally and found no community.
bool make_communities_file(const std::string& program, const char* network_path,
                           const std::string& finder_input, const char* folder, const char* file,
                           bool print_gather) {
  ChildOutcome finder = run_finder(program, finder_input, folder);
  if (print_gather) {
    std::printf("%s\n", gather_command(folder, file).c_str());
  } else {
    std::string line = program;
    for (const std::string& argument : meridox::finder_arguments(finder_input, folder))
      line += " " + argument;
    std::printf("%s\n", line.c_str());
  }
  std::string why = finder_failure(program, finder, network_path);
  bool empty = false;
  if (why.empty() && !gather(folder, file, empty, why)) {
    why = "cannot gather the communities of " + std::string(network_path) + ": " + why;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (!why.empty()) {
    meridox::warn(why + kNoCommunities);
    return false;
  }
  write_communities_record(file, finder_input);
  if (finder.status == kFinderIncomplete) {
    meridox::warn(program + " reached its work limit in " + network_path +
                  ": the communities of " + file + " are incomplete (the same on every machine)");
  }
  return empty;
}

// Makes the communities file `file` when it is missing (or a new one is
// asked for), else checks that it was not made from another network.
bool communities_for(const CommunitiesRun& run, const char* network_path,
                     const std::string& finder_input, const char* folder, const char* file,
                     bool print_gather) {
  if (file_exists(file) && !run.recompute) {
    check_communities_record(file, network_path);
    return false;
  }
  std::error_code ec;
  fs::remove(file, ec);
  fs::remove(record_name(file), ec);
  return make_communities_file(run.finder, network_path,
                               finder_input.empty() ? network_path : finder_input, folder, file,
                               print_gather);
}

}  // namespace

bool communities_file_missing(int side) {
  return !file_exists(side == 1 ? meridox::kCommunitiesFileA : meridox::kCommunitiesFileB);
}

CommunitiesOutcome make_communities_files1(const char* pathA, const char* pathB,
                                           const CommunitiesRun& run) {
  std::strcpy(communities_fn1, meridox::kCommunitiesFileA);
  std::strcpy(communities_fn2, meridox::kCommunitiesFileB);
  std::printf("%s %s %s %s\n", pathA, pathB, communities_fn1, communities_fn2);
  CommunitiesOutcome outcome;
  outcome.none_found_a =
      communities_for(run, pathA, run.finder_input_a, "CFinder_net1", communities_fn1, false);
  outcome.none_found_b =
      communities_for(run, pathB, run.finder_input_b, "CFinder_net2", communities_fn2, true);
  return outcome;
}
