// Small random networks and scores for the search's tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "network/interaction_network.hpp"
#include "search/alignment_state.hpp"
#include "search/pair_score_index.hpp"
#include "search/portable_random.hpp"

namespace search_testing {

// The scores of size_a x size_b pairs given as (a * size_b + b, score > 0),
// each pair at most once, in any order.
inline meridox::search::PairScoreIndex score_index(int32_t size_a, int32_t size_b,
                                                   std::vector<std::pair<int64_t, double>> cells) {
  std::sort(cells.begin(), cells.end());
  SparseRowsBuilder rows;
  std::size_t k = 0;
  for (int32_t a = 0; a < size_a; ++a) {
    for (; k < cells.size() && cells[k].first / size_b == a; ++k) {
      rows.add(static_cast<int32_t>(cells[k].first % size_b), cells[k].second);
    }
    rows.end_row();
  }
  return meridox::search::PairScoreIndex(rows.finish(size_b));
}

// A network of `size` proteins x0, x1, ... (prefix x), with each possible
// interaction, self-interactions included, present with probability `density`.
// Every protein takes part in at least one interaction, so all are registered.
inline void random_network(CGraph& graph, const std::string& prefix, int size, double density,
                           meridox::search::Random& random) {
  std::string text;
  for (int i = 0; i < size; ++i) {
    text += prefix + std::to_string(i) + " " + prefix + std::to_string((i + 1) % size) + "\n";
    for (int j = i; j < size; ++j) {
      if (random.unit() < density) {
        text += prefix + std::to_string(i) + " " + prefix + std::to_string(j) + "\n";
      }
    }
  }
  for (std::size_t at = 0, next; at < text.size(); at = next + 1) {
    next = text.find('\n', at);
    graph.LineProcess(std::string_view(text).substr(at, next - at), 1);
  }
}

// Two random networks, random scores on about a third of the pairs.
struct RandomInstance {
  CGraph graph_a, graph_b;
  std::unique_ptr<meridox::search::InteractionIndex> a, b;
  std::unique_ptr<meridox::search::PairScoreIndex> scores;

  RandomInstance(int size_a, int size_b, double density, uint64_t seed) {
    meridox::search::Random random(seed);
    random_network(graph_a, "a", size_a, density, random);
    random_network(graph_b, "b", size_b, density, random);
    a = std::make_unique<meridox::search::InteractionIndex>(graph_a);
    b = std::make_unique<meridox::search::InteractionIndex>(graph_b);
    std::vector<std::pair<int64_t, double>> cells;
    for (int32_t i = 0; i < a->size(); ++i) {
      for (int32_t j = 0; j < b->size(); ++j) {
        if (random.below(3) == 0) cells.emplace_back(int64_t{i} * b->size() + j, random.unit());
      }
    }
    scores = std::make_unique<meridox::search::PairScoreIndex>(
        score_index(a->size(), b->size(), cells));
  }
};

}  // namespace search_testing
