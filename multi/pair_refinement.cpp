#include "multi/pair_refinement.hpp"

#include "search/alignment_state.hpp"
#include "search/annealing.hpp"
#include "search/interaction_index.hpp"
#include "search/objective.hpp"
#include "search/start_alignment.hpp"

namespace meridox::multi {

namespace {

std::vector<std::pair<int32_t, int32_t>> refined_pairs(const CGraph& gx, const CGraph& gy,
                                                       const PairInput& pair,
                                                       const RefineSettings& settings) {
  const search::InteractionIndex index_x(gx), index_y(gy);
  const search::PairScoreIndex& scores = *pair.scores;
  const search::Objective objective =
      search::make_objective(index_x, index_y, scores, settings.beta);
  search::AlignmentState start(index_x, index_y, scores);
  search::add_one_to_one(start, pair.aligned_all);
  search::SearchSettings run;
  run.threads = settings.threads;
  run.chain_moves =
      settings.moves_per_protein * (int64_t{gx.get_num_nodes()} + gy.get_num_nodes());
  const search::AlignmentState result =
      search::anneal(start, objective, run, [](const search::SearchProgress&) {});
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t a = 0; a < gx.get_num_nodes(); ++a) {
    const int32_t b = result.partner_of_a(a);
    if (b >= 0 && scores.score(a, b) > 0) pairs.emplace_back(a, b);
  }
  return pairs;
}

}  // namespace

void refine_alignments(MultiInput& in, const RefineSettings& settings) {
  if (settings.moves_per_protein <= 0) return;
  for (PairInput& pair : in.pairs) {
    pair.aligned = refined_pairs(*in.networks[pair.x], *in.networks[pair.y], pair, settings);
  }
}

}  // namespace meridox::multi
