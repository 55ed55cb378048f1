/*
 * Runs a local search for each pair of species from the alignment read for it, and puts the pairs
 * found in place of PairInput::aligned. The start is built from aligned_all, filler pairs
 * included, while the result keeps only pairs with a positive sequence score. search_settings
 * fixes the size of a search in one place, so the total counted beforehand for the progress lines
 * rests on the same settings as the searches themselves.
 */
#include "multi/pair_refinement.hpp"

#include <functional>
#include <string>

#include "common/progress.hpp"
#include "search/alignment_state.hpp"
#include "search/annealing.hpp"
#include "search/interaction_index.hpp"
#include "search/objective.hpp"
#include "search/start_alignment.hpp"

namespace meridox::multi {

namespace {

// The search's settings for the pair of networks gx and gy.
search::SearchSettings search_settings(const CGraph& gx, const CGraph& gy,
                                       const RefineSettings& settings) {
  search::SearchSettings run;
  run.threads = settings.threads;
  // One node count is widened first, so that the sum and the product are made in 64 bits. With
  // 1000 moves per protein and networks of 3000 and 4000 proteins, a chain gets 7,000,000 moves.
  run.chain_moves =
      settings.moves_per_protein * (int64_t{gx.get_num_nodes()} + gy.get_num_nodes());
  return run;
}

// The refined pairs of one pair of species; `moved` is called with the
// moves made so far, all chains.
std::vector<std::pair<int32_t, int32_t>> refined_pairs(const CGraph& gx, const CGraph& gy,
                                                       const PairInput& pair,
                                                       const RefineSettings& settings,
                                                       const std::function<void(int64_t)>& moved) {
  const search::InteractionIndex index_x(gx), index_y(gy);
  const search::PairScoreIndex& scores = *pair.scores;
  const search::Objective objective =
      search::make_objective(index_x, index_y, scores, settings.beta);
  search::AlignmentState start(index_x, index_y, scores);
  search::add_one_to_one(start, pair.aligned_all);
  const search::AlignmentState result =
      search::anneal(start, objective, search_settings(gx, gy, settings),
                     [&](const search::SearchProgress& p) { moved(p.moves); });
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t a = 0; a < gx.get_num_nodes(); ++a) {
    const int32_t b = result.partner_of_a(a);
    // A negative partner means that a is unpaired. Pairs without a sequence score may serve the
    // search but are no evidence for a link.
    if (b >= 0 && scores.score(a, b) > 0) pairs.emplace_back(a, b);
  }
  return pairs;
}

}  // namespace

void refine_alignments(MultiInput& in, const RefineSettings& settings) {
  // The alignments then stay as they were read, with the pairs scored 0 already left out of
  // `aligned`.
  if (settings.moves_per_protein <= 0) return;
  // The moves of every pair's search, for the progress lines.
  std::vector<int64_t> moves;
  int64_t total = 0;
  for (const PairInput& pair : in.pairs) {
    const search::SearchSettings run =
        search_settings(*in.networks[pair.x], *in.networks[pair.y], settings);
    moves.push_back(run.chain_moves * run.chains);
    total += moves.back();
  }
  Progress progress(progress_on_stderr(settings.quiet), "refinement moves", total);
  int64_t before = 0;  // moves of the pairs already refined
  for (std::size_t k = 0; k < in.pairs.size(); ++k) {
    PairInput& pair = in.pairs[k];
    const std::string detail = " (pair " + std::to_string(k + 1) + " of " +
                               std::to_string(in.pairs.size()) + ", " + in.species[pair.x] + "-" +
                               in.species[pair.y] + ")";
    // The search reports only its own moves, so those planned for the earlier pairs are added to
    // keep the progress rising across pairs.
    pair.aligned = refined_pairs(*in.networks[pair.x], *in.networks[pair.y], pair, settings,
                                 [&](int64_t made) { progress.update(before + made, detail); });
    before += moves[k];
  }
  progress.finish();
}

}  // namespace meridox::multi
