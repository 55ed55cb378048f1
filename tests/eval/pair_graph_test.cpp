// The aligned network's edges, its largest conserved subgraph and the cut to
// a densest part, on graphs small enough to work out by hand.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "eval/pair_graph.hpp"

using namespace meridox::eval;
using meridox::IdPair;

namespace {

void add_lines(CGraph& g, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) g.LineProcess(line, 1);
}

using Edge = std::tuple<int64_t, int64_t, EdgeKind>;

std::vector<Edge> as_tuples(const std::vector<PairEdge>& edges) {
  std::vector<Edge> out;
  for (const PairEdge& e : edges) out.emplace_back(e.i, e.j, e.kind);
  return out;
}

// A graph of pairs 0..n-1 whose conserved edges are `links` (i > j).
PairSubgraph subgraph(int64_t n, const std::vector<std::pair<int64_t, int64_t>>& links) {
  PairSubgraph g;
  for (int64_t k = 0; k < n; ++k) g.nodes.push_back(k);
  for (auto [i, j] : links) g.edges.push_back({i, j, EdgeKind::kConserved});
  return g;
}

}  // namespace

// The alignment of the worked example in docs/eval.md: a5 and b5 are each aligned
// twice. Conserved: (1,0), (2,1), (4,3) through b5's self-interaction, (5,3),
// (5,4) through a5's. Only in A: a3-a1 under (2,0), a4-a3 under (3,2). Only
// in B: b4-b3 under (5,2).
TEST(PairGraph, EdgesOfTheWorkedExample) {
  CGraph a, b;
  add_lines(a, {"a1 a2", "a2 a3", "a1 a3", "a3 a4", "a4 a5", "a5 a5", "a6 a7"});
  add_lines(b, {"b1 b2", "b2 b3", "b3 b4", "b4 b5", "b5 b5", "b6 b6"});
  std::vector<IdPair> pairs;
  for (auto [x, y] : {std::pair{"a1", "b1"}, {"a2", "b2"}, {"a3", "b3"}, {"a4", "b5"},
                      {"a5", "b5"}, {"a5", "b4"}}) {
    pairs.emplace_back(a.get_cnodes()->Search(x), b.get_cnodes()->Search(y));
  }
  const auto edges = pair_graph_edges(a, b, pairs);
  const auto C = EdgeKind::kConserved, A = EdgeKind::kOnlyA, B = EdgeKind::kOnlyB;
  EXPECT_EQ(as_tuples(edges), (std::vector<Edge>{{1, 0, C}, {2, 0, A}, {2, 1, C}, {3, 2, A},
                                                 {4, 3, C}, {5, 2, B}, {5, 3, C}, {5, 4, C}}));

  // Two conserved components of three pairs; {3, 4, 5} has three interactions.
  const PairSubgraph lccs = largest_conserved_subgraph(pairs.size(), edges);
  EXPECT_EQ(lccs.nodes, (std::vector<int64_t>{3, 4, 5}));
  EXPECT_EQ(lccs.edges.size(), 3u);

  EXPECT_TRUE(largest_conserved_subgraph(pairs.size(), {}).nodes.empty());
}

TEST(PairGraph, EqualComponentsGiveTheOneWithTheEarliestPair) {
  const PairSubgraph g = subgraph(6, {{5, 4}, {3, 2}, {1, 0}});
  EXPECT_EQ(largest_conserved_subgraph(6, g.edges).nodes, (std::vector<int64_t>{0, 1}));
}

// A clique of five (pairs 0-4) hangs off a path of seven (4-10): cut to six
// pairs, the path is peeled from its far end and the clique stays, with the
// one path pair next to it.
TEST(PairGraph, DensestPartKeepsTheClique) {
  std::vector<std::pair<int64_t, int64_t>> links;
  for (int64_t i = 0; i < 5; ++i) {
    for (int64_t j = 0; j < i; ++j) links.emplace_back(i, j);
  }
  for (int64_t i = 5; i <= 10; ++i) links.emplace_back(i, i - 1);
  const PairSubgraph whole = subgraph(11, links);

  const PairSubgraph part = densest_part(whole, 6);
  EXPECT_EQ(part.nodes, (std::vector<int64_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(part.edges.size(), 11u);

  EXPECT_EQ(densest_part(whole, 11).nodes.size(), 11u);
  EXPECT_EQ(densest_part(whole, 5).edges.size(), 10u);
}

// Peeling may split what remains; the largest piece is kept.
TEST(PairGraph, DensestPartKeepsOnePieceOfWhatRemains) {
  // Two cliques of four (0-3 and 5-8) joined through pair 4, the only pair of
  // two interactions: cut to eight pairs, pair 4 goes and the cliques fall
  // apart; they are equal, so the one with the earlier pairs is kept.
  std::vector<std::pair<int64_t, int64_t>> links = {{4, 3}, {5, 4}};
  for (int64_t base : {0, 5}) {
    for (int64_t i = 0; i < 4; ++i) {
      for (int64_t j = 0; j < i; ++j) links.emplace_back(base + i, base + j);
    }
  }
  const PairSubgraph part = densest_part(subgraph(9, links), 8);
  EXPECT_EQ(part.nodes, (std::vector<int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(part.edges.size(), 6u);
}
