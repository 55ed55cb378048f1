/*
 * Takes one run from arguments to exit status: it loads the network, finds the cliques, and
 * percolates them into communities that are written level by level as they arrive through a
 * callback. One ProteinBudget is charged by both the clique search and the percolation, so its
 * list of cut proteins is read only after the clique work. A failure to load, create, write or
 * commit is reported with its message and returns 1, whereas a cut search still commits its
 * results and returns 3.
 */
#include "finder/run_finder.hpp"

#include <chrono>
#include <cstdio>
#include <sstream>

#include "common/diagnostics.hpp"
#include "common/finder_call.hpp"
#include "finder/clique_percolation.hpp"
#include "finder/community_output.hpp"
#include "finder/finder_options.hpp"
#include "finder/maximal_cliques.hpp"
#include "finder/network_graph.hpp"

namespace finder {

namespace {

// 2: bad command line.
constexpr int kDone = meridox::kFinderDone, kError = 1, kIncomplete = meridox::kFinderIncomplete;

// Seconds since `start`, for -v.
double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string cut_message(const Graph& graph, const std::vector<int32_t>& cut, double cap) {
  std::ostringstream text;
  text << "the work limit of -t " << cap << " per protein cut the clique search around "
       << cut.size() << (cut.size() == 1 ? " protein" : " proteins")
       << "; the communities written are incomplete. Cut:";
  for (int32_t p : cut) text << ' ' << graph.name(p);
  return text.str();
}

}  // namespace

int run_finder(const std::vector<std::string>& args) {
  FinderOptions options;
  const meridox::ScannedArgs scanned = parse_finder_options(args, options);
  // A negative status means the run goes on; zero or more is the exit status of a command line
  // already answered.
  const int status = meridox::answer_command_line(scanned.request, scanned.error, finder_usage);
  if (status >= 0) return status;
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  auto progress = [&](const std::string& what) {
    if (options.verbose)
      std::fprintf(stderr, "[%8.3f s] %s\n", seconds_since(start), what.c_str());
  };

  Graph graph;
  if (!load_network(options.network, graph, error)) {
    meridox::warn(error);
    return kError;
  }
  progress("read " + std::to_string(graph.size()) + " proteins, " +
           std::to_string(graph.interaction_count()) + " interactions");
  // Created before the clique search, so an output folder that cannot be made ends the run before
  // the long work.
  OutputFolder folder;
  if (!folder.create(options.outdir, error)) {
    meridox::warn(error);
    return kError;
  }

  // A cap of 0.5 allows 500,000,000 units per protein; 0 or less sets no limit.
  ProteinBudget budget(graph.size(), options.time_cap);
  CliqueList cliques = find_maximal_cliques(graph, 3, budget);
  progress("found " + std::to_string(cliques.count()) +
           " maximal cliques of 3 or more proteins");
  // The levels come after all clique work, so the cuts are known by the first.
  std::vector<int32_t> cut;
  // Entry 0 is rewritten for each level; the note on incompleteness, added on the first call only,
  // stays for all of them.
  std::vector<std::string> comments;
  bool written = true;
  PercolationStats stats = percolate(
      std::move(cliques), graph.size(), budget, [&](int32_t k, const Communities& communities) {
        // After a failed write the later levels are skipped, so `error` keeps the first failure's
        // message.
        if (!written) return;
        if (comments.empty()) {
          cut = budget.cut_proteins();
          comments.emplace_back();
          if (!cut.empty())
            comments.push_back("incomplete: the work limit cut the clique search around " +
                               std::to_string(cut.size()) + " proteins");
        }
        comments[0] = std::to_string(k) + "-clique communities: a label, then the member proteins";
        written = folder.write_level(k, communities, graph, comments, error);
      });
  progress("related " + std::to_string(stats.shared_sets) +
           " sets of proteins shared by two or more cliques (" +
           std::to_string(stats.relating_work) + " units of work); largest clique " +
           std::to_string(stats.largest_clique));
  if (options.verbose && graph.size() > 0) {
    // The strict comparison keeps the lowest id on a tie.
    int32_t busiest = 0;
    for (int32_t p = 1; p < graph.size(); ++p)
      if (budget.spent(p) > budget.spent(busiest)) busiest = p;
    progress("most work around one protein: " + std::to_string(budget.spent(busiest)) +
             " units (" + graph.name(busiest) + "); -t 1 allows " +
             std::to_string(static_cast<uint64_t>(ProteinBudget::kWorkPerSecond)));
  }
  // A failed level short-circuits the test, so the folder is not committed.
  if (!written || !folder.commit(error)) {
    meridox::warn(error);
    return kError;
  }
  progress("wrote " + options.outdir);
  // Read again because the callback fills `cut` only if a level is delivered.
  cut = budget.cut_proteins();
  if (!cut.empty()) {
    meridox::warn(cut_message(graph, cut, options.time_cap));
    return kIncomplete;
  }
  return kDone;
}

}  // namespace finder
