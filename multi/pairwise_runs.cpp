/*
 * Fills in the alignment of each manifest pair that has none by running a child program for it.
 * The work takes three passes over one list of pair indices: the first settles each pair's folder
 * and clears stale results, the second runs the children on threads, and the third checks the
 * outcomes and writes the results into the manifest. The vectors for outcome, folder and record
 * run parallel to that list, so an index t means the same pair in all three passes.
 */
#include "multi/pairwise_runs.hpp"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "alignment/working_files.hpp"
#include "common/child_process.hpp"
#include "common/diagnostics.hpp"
#include "common/program_location.hpp"
#include "common/progress.hpp"
#include "common/split_work.hpp"
#include "multi/pair_folder_record.hpp"
#include "network/header_line.hpp"

namespace fs = std::filesystem;

namespace meridox::multi {

namespace {

// Falls back to the path as given when it cannot be made absolute. An absolute input path means
// the same file to a child whatever folder it works in.
std::string absolute(const std::string& path) {
  std::error_code ec;
  const fs::path p = fs::absolute(path, ec);
  return ec ? path : p.string();
}

}  // namespace

std::string meridox_beside_this_program() {
  const fs::path folder = own_folder();
  std::error_code ec;
  // With an error code passed, a folder that cannot be examined counts as holding no program
  // instead of throwing.
  if (!folder.empty() && fs::exists(folder / "meridox", ec)) return (folder / "meridox").string();
  return "meridox";
}

void compute_missing_alignments(Manifest& manifest, const PairRunSettings& settings) {
  std::vector<std::size_t> todo;
  for (std::size_t k = 0; k < manifest.pairs.size(); ++k) {
    if (manifest.pairs[k].alignment.empty()) todo.push_back(k);
  }
  if (todo.empty()) return;
  // Sized before the threads start, so each run can store into its own element without a lock.
  std::vector<ChildOutcome> outcome(todo.size());
  std::vector<std::string> folder(todo.size());
  std::vector<std::string> record(todo.size());  // what each folder is made from
  for (std::size_t t = 0; t < todo.size(); ++t) {
    const PairFiles& p = manifest.pairs[todo[t]];
    const std::string& x = manifest.species[p.x];
    const std::string& y = manifest.species[p.y];
    folder[t] = (fs::path(settings.work) / (x + "-" + y)).string();
    record[t] = inputs_record(x, manifest.networks[p.x], y, manifest.networks[p.y], p.scores);
    const std::string why = stale_reason(folder[t], record[t]);
    if (!why.empty()) {
      if (!settings.quiet) warn("the pair " + x + " " + y + ": " + why + "; aligning it afresh");
      clear_stale_folder(folder[t]);
    }
  }
  if (!settings.quiet) {
    std::printf("meridox-multi: aligning %zu pairs with %s in %s\n", todo.size(),
                settings.meridox.c_str(), settings.work.c_str());
    std::fflush(stdout);
  }
  Progress progress(progress_on_stderr(settings.quiet), "pairs aligned",
                    static_cast<int64_t>(todo.size()));
  for_each_item_on_threads(todo.size(), settings.threads, [&](std::size_t t) {
    const PairFiles& p = manifest.pairs[todo[t]];
    // Only outcome[t] is written here; the manifest stays unchanged until the runs are over. The
    // marker makes parent_warns_of_networks() true in the child, so a network shared by several
    // pairs is not warned about once a pair.
    outcome[t] = run_child(settings.meridox,
                           {"-q", "-C", folder[t], absolute(manifest.networks[p.x]),
                            absolute(manifest.networks[p.y]), absolute(p.scores)},
                           {parent_warns_marker()});
    progress.advance();
  });
  progress.finish();
  // Outcomes are checked in list order, so which failure is reported does not depend on which run
  // ended first.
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
    // Written only after exit status 0, so a failed run never marks its folder as made from these
    // inputs.
    write_inputs_record(folder[t], record[t]);
    p.alignment = (fs::path(folder[t]) / kAlignedPairsFile).string();
    // The child was given the network of p.x first, so the file's columns already follow the
    // pair's order.
    p.alignment_swapped = false;
  }
}

}  // namespace meridox::multi
