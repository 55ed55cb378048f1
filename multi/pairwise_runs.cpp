#include "multi/pairwise_runs.hpp"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/child_process.hpp"
#include "common/diagnostics.hpp"
#include "common/program_location.hpp"
#include "common/split_work.hpp"
#include "network/header_line.hpp"

namespace fs = std::filesystem;

namespace meridox::multi {

namespace {

// The name of the file of aligned pairs meridox writes into its working folder.
constexpr char kPairsFile[] = "net1_net2.meridox.nodes_algn.txt";

std::string absolute(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::absolute(path, ec);
  return ec ? path : p.string();
}

}  // namespace

std::string meridox_beside_this_program() {
  const fs::path folder = own_folder();
  std::error_code ec;
  if (!folder.empty() && fs::exists(folder / "meridox", ec)) return (folder / "meridox").string();
  return "meridox";
}

void compute_missing_alignments(Manifest& manifest, const PairRunSettings& settings) {
  std::vector<std::size_t> todo;
  for (std::size_t k = 0; k < manifest.pairs.size(); ++k) {
    if (manifest.pairs[k].alignment.empty()) todo.push_back(k);
  }
  if (todo.empty()) return;
  std::vector<ChildOutcome> outcome(todo.size());
  std::vector<std::string> folder(todo.size());
  for (std::size_t t = 0; t < todo.size(); ++t) {
    const PairFiles& p = manifest.pairs[todo[t]];
    folder[t] = (fs::path(settings.work) / (manifest.species[p.x] + "-" + manifest.species[p.y]))
                    .string();
  }
  if (!settings.quiet) {
    std::printf("meridox-multi: aligning %zu pairs with %s in %s\n", todo.size(),
                settings.meridox.c_str(), settings.work.c_str());
    std::fflush(stdout);
  }
  for_each_item_on_threads(todo.size(), settings.threads, [&](std::size_t t) {
    const PairFiles& p = manifest.pairs[todo[t]];
    outcome[t] = run_child(settings.meridox,
                           {"-q", "-C", folder[t], absolute(manifest.networks[p.x]),
                            absolute(manifest.networks[p.y]), absolute(p.scores)},
                           {parent_warns_marker()});
  });
  for (std::size_t t = 0; t < todo.size(); ++t) {
    PairFiles& p = manifest.pairs[todo[t]];
    const std::string pair = manifest.species[p.x] + " " + manifest.species[p.y];
    if (!outcome[t].started) {
      fail("cannot start " + settings.meridox + " for the pair " + pair + ": " +
           outcome[t].error);
    }
    if (outcome[t].status != 0) {
      fail(settings.meridox + " failed on the pair " + pair + " (exit status " +
           std::to_string(outcome[t].status) + "); its folder is " + folder[t]);
    }
    p.alignment = (fs::path(folder[t]) / kPairsFile).string();
    p.alignment_swapped = false;
  }
}

}  // namespace meridox::multi
