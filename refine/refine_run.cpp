/*
 * Runs one refinement from command line to written result. The networks are read first, since
 * scores and starting pairs are resolved against their proteins; the indexes, the objective and a
 * one-to-one start are built on top of them and handed to the annealing search. The state it
 * returns is written as pairs and, on request, as conserved interactions. Results go to the chosen
 * output, while summaries and progress go to standard error, so piped pairs stay clean of
 * messages.
 */
#include "refine/refine_run.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "alignment/conserved_edges.hpp"
#include "common/result_file.hpp"
#include "common/diagnostics.hpp"
#include "common/progress.hpp"
#include "network/label_pairs.hpp"
#include "search/annealing.hpp"
#include "network/header_line.hpp"
#include "refine/refine_options.hpp"
#include "search/pair_score_index.hpp"
#include "search/start_alignment.hpp"

namespace meridox::refine {

using search::AlignmentCounts;
using search::AlignmentState;
using search::InteractionIndex;
using search::Objective;
using search::PairScoreIndex;
using search::SearchProgress;
using search::SearchSettings;

namespace {

// The two networks, read as the aligner reads them.
struct Networks {
  CGraph a;
  CGraph b;
  Networks(const std::string& path_a, const std::string& path_b) {
    a.Read(path_a.c_str(), 1);
    b.Read(path_b.c_str(), 1);
  }
};

// Mean score of the aligned pairs (0 without pairs).
double mean_score(const AlignmentCounts& c) {
  return c.pairs > 0 ? c.score_sum / static_cast<double>(c.pairs) : 0.0;
}

// Used for both the start and the end state, so the two lines can be compared column by column;
// the callers pad the word in front to equal width.
void print_summary(const char* when, const AlignmentCounts& c, const Objective& objective) {
  std::fprintf(stderr,
               "meridox-refine: %s %lld pairs, %lld conserved interactions, S3 %.4f, "
               "mean score %.4f, objective %.6f\n",
               when, static_cast<long long>(c.pairs), static_cast<long long>(c.conserved),
               objective.s3(c.conserved, c.induced_b), mean_score(c), objective.value(c));
}

// The aligned pairs ordered by their protein of A.
std::vector<std::pair<int32_t, int32_t>> pairs_of(const AlignmentState& state) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  // Walking A in index order gives the output its order. A negative partner marks a protein that
  // is not aligned, which is left out.
  for (int32_t a = 0; a < state.network_a().size(); ++a) {
    if (state.partner_of_a(a) >= 0) pairs.emplace_back(a, state.partner_of_a(a));
  }
  return pairs;
}

// Hands the result of every fprintf to `check`, so that the same loop serves a ResultFile, which
// inspects each one, and standard output, which is inspected once at the end.
void write_pairs(std::FILE* out, const std::vector<std::pair<int32_t, int32_t>>& pairs,
                 Networks& networks, const PairScoreIndex& scores,
                 const std::function<void(int)>& check) {
  for (const auto& [a, b] : pairs) {
    check(std::fprintf(out, "%s\t%s\t%lf\n", networks.a.get_cnodes()->GetLabel(a),
                       networks.b.get_cnodes()->GetLabel(b), scores.score(a, b)));
  }
}

void write_results(const RefineOptions& o, Networks& networks, const AlignmentState& result) {
  const auto pairs = pairs_of(result);
  if (o.output.empty()) {
    write_pairs(stdout, pairs, networks, result.scores(), [](int) {});
    // The no-op check above loses no failure: a stream's error flag stays set once a write has
    // failed, and fflush brings out errors still held back by buffering.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) fail("cannot write standard output");
  } else {
    ResultFile out(o.output.c_str());
    write_pairs(out.stream(), pairs, networks, result.scores(), [&](int r) { out.check(r); });
    out.commit();
  }
  if (!o.edges.empty()) {
    // Two parallel lists: side_a[i] is aligned with side_b[i], so they must be filled together.
    IdList side_a, side_b;
    for (const auto& [a, b] : pairs) {
      side_a.push_back(a);
      side_b.push_back(b);
    }
    ResultFile out(o.edges.c_str());
    write_conserved_edges(out, AlignedNetworks{networks.a, networks.b, *networks.a.get_cnodes(),
                                               *networks.b.get_cnodes(), side_a, side_b});
    out.commit();
  }
}

}  // namespace

int run_refine(int argc, char** argv) {
  set_program_name("meridox-refine");
  RefineOptions o;
  const ScannedArgs scanned =
      parse_refine_args(std::vector<std::string>(argv + 1, argv + argc), o);
  // A status of 0 or more means the command line has been fully answered, by help, version or an
  // error, and the program ends with it; a negative one means carry on.
  const int status = answer_command_line(scanned.request, scanned.error, refine_usage);
  if (status >= 0) return status;
  // Asked before any input is read, so that an output that cannot be written ends the run now and
  // not after a long search. An empty name stands for standard output or for no edges file.
  for (const std::string& result : {o.output, o.edges}) {
    if (!result.empty()) ResultFile::check_writable(result);
  }

  // Must outlive everything below: the node tables are references into it, and the indexes are
  // built from its graphs.
  Networks networks(o.network_a, o.network_b);
  const CNodes& nodes_a = *networks.a.get_cnodes();
  const CNodes& nodes_b = *networks.b.get_cnodes();
  const PairScoreIndex scores = search::read_pair_scores(o.scores, nodes_a, nodes_b);
  // The warning needs to know which proteins have scores, hence the scores are read before either
  // network is checked for a header line.
  warn_header_line(networks.a, o.network_a, [&](int32_t a) { return scores.scored_a(a); });
  warn_header_line(networks.b, o.network_b, [&](int32_t b) { return scores.scored_b(b); });
  std::vector<std::pair<int32_t, int32_t>> start_pairs;
  if (!o.random_start) {
    PairFileResult read = read_label_pairs(o.pairs, nodes_a, nodes_b);
    if (!read.error.empty()) fail(read.error);
    warn_about_pairs(o.pairs, read, "pairs");
    start_pairs = std::move(read.pairs);
  }

  const InteractionIndex index_a(networks.a), index_b(networks.b);
  const Objective objective = search::make_objective(index_a, index_b, scores, o.beta);
  AlignmentState start(index_a, index_b, scores);
  if (o.random_start) {
    search::add_random(start, o.seed);
  } else {
    search::add_one_to_one(start, start_pairs);
  }
  // Comes after the start has been filled, by either route, so that it extends those pairs.
  if (o.complete) search::complete(start, objective);

  SearchSettings settings;
  settings.seed = o.seed;
  settings.seconds = o.seconds;
  // Without --moves the length grows with the input: at 1000 moves per protein, networks of 6,000
  // and 4,000 proteins give 10,000,000 moves a chain. The int64_t makes the sum and the product
  // 64-bit.
  settings.chain_moves =
      o.moves > 0 ? o.moves : search::kDefaultMovesPerProtein * (int64_t{networks.a.get_num_nodes()} + networks.b.get_num_nodes());
  settings.chains = o.chains;
  // hardware_concurrency() may return 0 when the count is unknown; max turns that into one core.
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Chains beyond the cores share threads: 16 chains on 8 cores get 8 threads, 2 chains get 2.
  settings.threads = o.threads > 0 ? o.threads : std::min(o.chains, cores);

  if (!o.quiet) print_summary("start:", start.counts(), objective);
  SearchProgress last;
  Progress progress(progress_on_stderr(o.quiet), "moves",
                    settings.chain_moves * std::max(1, settings.chains));
  const AlignmentState result =
      search::anneal(start, objective, settings, [&](const SearchProgress& p) {
        // Kept beyond the callback because the closing line reports the moves, time and accepted
        // moves of the last call.
        last = p;
        char detail[96];
        std::snprintf(detail, sizeof detail, ", S3 %.4f, mean score %.4f, temperature %.3g",
                      objective.s3(p.best.conserved, p.best.induced_b), mean_score(p.best),
                      p.temperature);
        progress.update(p.moves, detail, p.total);
      });
  progress.finish();
  write_results(o, networks, result);
  if (!o.quiet) {
    print_summary("end:  ", result.counts(), objective);
    // For 20,000,000 moves in 10 s with 5,000,000 accepted this prints 2.00 million a second and
    // 25.0 % kept. The conditions avoid dividing by zero when no time or no move was recorded.
    std::fprintf(stderr, "meridox-refine: %lld moves in %.1f s (%.2f million a second), %.1f %% kept\n",
                 static_cast<long long>(last.moves), last.seconds,
                 last.seconds > 0 ? static_cast<double>(last.moves) / last.seconds / 1e6 : 0.0,
                 last.moves > 0 ? 100.0 * static_cast<double>(last.accepted) /
                                      static_cast<double>(last.moves)
                                : 0.0);
  }
  return 0;
}

}  // namespace meridox::refine
