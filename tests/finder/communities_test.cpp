// Communities of small networks written down by hand, and a cross-check of the
// maximal-clique path against k-cliques enumerated straight from the definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "common/text_input.hpp"
#include "finder/clique_percolation.hpp"
#include "finder/maximal_cliques.hpp"
#include "finder/network_graph.hpp"
#include "support/run_program.hpp"

namespace {

using finder::Communities;
using finder::Graph;
using finder::GraphBuilder;

// k -> communities, as the finder computes them.
using ByK = std::map<int32_t, Communities>;

ByK communities_of(const Graph& graph) {
  finder::ProteinBudget unlimited(graph.size(), 0);
  finder::CliqueList cliques = finder::find_maximal_cliques(graph, 3, unlimited);
  ByK result;
  finder::percolate(std::move(cliques), graph.size(), unlimited,
                    [&](int32_t k, const Communities& c) { result[k] = c; });
  EXPECT_TRUE(unlimited.cut_proteins().empty());
  return result;
}

// Network from "name name" lines, read the way the network file is read.
Graph graph_of(const std::string& text) {
  GraphBuilder builder;
  std::string_view rest = text;
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    meridox::Tokens tokens(line);
    std::string_view a, b;
    if (tokens.next(a) && tokens.next(b)) builder.add_interaction(a, b);
  }
  return builder.finish();
}

// k -> communities as lines of names, e.g. {3, {"A B C", "C D E"}}.
using Named = std::map<int32_t, std::vector<std::string>>;

Named named(const Graph& graph, const ByK& by_k) {
  Named out;
  for (const auto& [k, communities] : by_k) {
    for (const auto& community : communities) {
      std::string line;
      for (int32_t p : community) line += (line.empty() ? "" : " ") + graph.name(p);
      out[k].push_back(line);
    }
  }
  return out;
}

TEST(Communities, SmallNetworksByHand) {
  struct Case {
    const char* what;
    const char* network;
    Named expected;
  };
  const Case cases[] = {
      {"two triangles sharing an edge", "A B\nA C\nB C\nB D\nC D\n", {{3, {"A B C D"}}}},
      {"two triangles sharing only a node", "A B\nB C\nC A\nC D\nD E\nE C\n",
       {{3, {"A B C", "C D E"}}}},
      {"a clique with a pendant", "A B\nA C\nA D\nB C\nB D\nC D\nD E\n",
       {{3, {"A B C D"}}, {4, {"A B C D"}}}},
      {"a 4-clique sharing three proteins with a 5-clique",
       "A B\nA C\nA D\nA E\nB C\nB D\nB E\nC D\nC E\nD E\nF C\nF D\nF E\n",
       {{3, {"A B C D E F"}}, {4, {"A B C D E F"}}, {5, {"A B C D E"}}}},
      {"two 4-cliques sharing an edge",
       "A B\nA C\nA D\nB C\nB D\nC D\nC E\nC F\nD E\nD F\nE F\n",
       {{3, {"A B C D E F"}}, {4, {"A B C D", "C D E F"}}}},
      {"disjoint cliques, the larger first", "T1 T2\nT2 T3\nT3 T1\nQ1 Q2\nQ1 Q3\nQ1 Q4\nQ2 Q3\n"
                                             "Q2 Q4\nQ3 Q4\n",
       {{3, {"Q1 Q2 Q3 Q4", "T1 T2 T3"}}, {4, {"Q1 Q2 Q3 Q4"}}}},
      {"self-interactions, repeats, either order, short lines",
       "A A\nA B\nB A\n\nX\nB C 0.5\nC A\nA B extra tokens\nC C\n", {{3, {"A B C"}}}},
      {"self-interactions form no clique", "A A\nA B\nB B\n", {}},
      {"names exactly as written, carriage returns as blanks",
       "A B\r\nB c\r\nc A\r\na b\r\nb C\r\nC a\r\n", {{3, {"A B c", "a b C"}}}},
      {"a leading '.' names the same protein, as in the aligner",
       "A B\nB .C\nC A\n", {{3, {"A B .C"}}}},
      {"a path has no community", "A B\nB C\nC D\n", {}},
      {"a triangle and its chord-free square", "A B\nB C\nC A\nC D\nD E\nE F\nF C\n",
       {{3, {"A B C"}}}},
  };
  for (const Case& c : cases) {
    Graph graph = graph_of(c.network);
    EXPECT_EQ(named(graph, communities_of(graph)), c.expected) << c.what;
  }
}

// Once a protein's time has run out, overlaps through it go uncounted: the
// communities come out split, never merged wrongly. Here B and C are cut, so
// the two triangles that share the edge B-C are not related.
TEST(Communities, CutProteinsLeaveCommunitiesSplit) {
  Graph graph = graph_of("A B\nA C\nB C\nB D\nC D\nD E\nE F\nF D\nD G\nG E\n");
  finder::ProteinBudget budget(graph.size(), 1000);
  finder::CliqueList cliques = finder::find_maximal_cliques(graph, 3, budget);
  budget.cut(1);  // B
  budget.cut(2);  // C
  ByK result;
  finder::percolate(std::move(cliques), graph.size(), budget,
                    [&](int32_t k, const Communities& c) { result[k] = c; });
  EXPECT_EQ(named(graph, result), (Named{{3, {"D E F G", "A B C", "B C D"}}}));
}

// A network line is read whole: what follows its first two names, however
// far, is no interaction, also past 14,999 characters.
TEST(NetworkFile, LongLinesAreOneInteraction) {
  testing_support::TempDir dir;
  const auto path = dir.write("net.txt", "A B" + std::string(20000, ' ') + "C D\nB C\n");
  Graph graph;
  std::string error;
  ASSERT_TRUE(finder::load_network(path.string(), graph, error)) << error;
  EXPECT_EQ(graph.size(), 3);
  EXPECT_EQ(graph.interaction_count(), 2u);
}

// Names the aligner cannot keep apart are refused with the file and line.
TEST(NetworkFile, NamesTheAlignerCannotKeepApartAreRefused) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string("A B\nA\0 C\n", 9), "net.txt:2: protein name holding a NUL byte"},
      {"A B\nB C\n.A C\n",
       "net.txt:3: protein name .A and the name A of line 1 are one name to meridox"},
  };
  for (const auto& [text, message] : cases) {
    testing_support::TempDir dir;
    const auto path = dir.write("net.txt", text);
    Graph graph;
    std::string error;
    EXPECT_FALSE(finder::load_network(path.string(), graph, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

// ---- brute force from the definition -------------------------------------

// k -> communities, from all k-cliques and their (k-1)-overlaps; proteins as bits.
ByK brute_force(const Graph& graph) {
  const int n = graph.size();
  std::vector<uint32_t> adjacent(n, 0);
  for (int p = 0; p < n; ++p)
    for (const int32_t* q = graph.neighbours_begin(p); q != graph.neighbours_end(p); ++q)
      adjacent[p] |= 1U << *q;
  std::vector<std::vector<uint32_t>> cliques_by_k(n + 1);
  for (uint32_t set = 1; set < (1U << n); ++set) {
    bool clique = true;
    for (int p = 0; p < n && clique; ++p)
      if ((set >> p & 1U) && (set & ~adjacent[p] & ~(1U << p)) != 0) clique = false;
    if (clique) cliques_by_k[std::popcount(set)].push_back(set);
  }
  ByK result;
  for (int k = 3; k <= n; ++k) {
    const auto& cl = cliques_by_k[k];
    if (cl.empty()) continue;
    std::vector<int> parent(cl.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int x) {
      while (parent[x] != x) x = parent[x];
      return x;
    };
    for (std::size_t a = 0; a < cl.size(); ++a)
      for (std::size_t b = a + 1; b < cl.size(); ++b)
        if (std::popcount(cl[a] & cl[b]) == k - 1) parent[find(a)] = find(b);
    std::map<int, uint32_t> unions;
    for (std::size_t a = 0; a < cl.size(); ++a) unions[find(a)] |= cl[a];
    Communities communities;
    for (const auto& [root, set] : unions) {
      std::vector<int32_t> members;
      for (int p = 0; p < n; ++p)
        if (set >> p & 1U) members.push_back(p);
      communities.push_back(members);
    }
    std::sort(communities.begin(), communities.end(), [](const auto& x, const auto& y) {
      return x.size() != y.size() ? x.size() > y.size() : x < y;
    });
    result[k] = communities;
  }
  return result;
}

// Random networks of up to 12 proteins, some with planted dense groups, so
// that cliques overlap in every way; each seed gives the same network.
TEST(Communities, MatchTheDefinitionOnRandomNetworks) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    std::mt19937 rng(seed);
    const int n = 6 + static_cast<int>(rng() % 7);
    const double density = 0.25 + 0.6 * (rng() % 1000) / 1000.0;
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::vector<bool>> edge(n, std::vector<bool>(n, false));
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b) edge[a][b] = unit(rng) < density;
    if (seed % 2 == 0) {  // a planted group missing a few of its interactions
      int size = 4 + static_cast<int>(rng() % (n - 3));
      std::vector<int> members(n);
      std::iota(members.begin(), members.end(), 0);
      std::shuffle(members.begin(), members.end(), rng);
      for (int i = 0; i < size; ++i)
        for (int j = i + 1; j < size; ++j) {
          int a = std::min(members[i], members[j]), b = std::max(members[i], members[j]);
          edge[a][b] = unit(rng) > 0.1;
        }
    }
    // Every protein is named on some line so that ids follow p0, p1, ...
    GraphBuilder builder;
    for (int a = 0; a < n; ++a) builder.add_interaction("p" + std::to_string(a), "p" + std::to_string(a));
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        if (edge[a][b]) {
          if (rng() % 2) builder.add_interaction("p" + std::to_string(a), "p" + std::to_string(b));
          else builder.add_interaction("p" + std::to_string(b), "p" + std::to_string(a));
        }
    Graph graph = builder.finish();
    ASSERT_EQ(communities_of(graph), brute_force(graph)) << "seed " << seed;
  }
}

// ---- pair by pair from the maximal cliques --------------------------------

// k -> communities, from every pair of maximal cliques of k or more proteins
// and the number of proteins the two share.
ByK pair_by_pair(const finder::CliqueList& cliques) {
  ByK result;
  int32_t largest = 0;
  for (std::size_t c = 0; c < cliques.count(); ++c) largest = std::max(largest, cliques.size(c));
  for (int32_t k = 3; k <= largest; ++k) {
    std::vector<std::size_t> big;
    for (std::size_t c = 0; c < cliques.count(); ++c)
      if (cliques.size(c) >= k) big.push_back(c);
    std::vector<std::size_t> parent(big.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](std::size_t x) {
      while (parent[x] != x) x = parent[x];
      return x;
    };
    for (std::size_t a = 0; a < big.size(); ++a)
      for (std::size_t b = a + 1; b < big.size(); ++b) {
        std::vector<int32_t> shared;
        std::set_intersection(cliques.begin(big[a]), cliques.end(big[a]), cliques.begin(big[b]),
                              cliques.end(big[b]), std::back_inserter(shared));
        if (static_cast<int32_t>(shared.size()) >= k - 1) parent[find(a)] = find(b);
      }
    std::map<std::size_t, std::vector<int32_t>> unions;
    for (std::size_t a = 0; a < big.size(); ++a) {
      std::vector<int32_t>& members = unions[find(a)];
      members.insert(members.end(), cliques.begin(big[a]), cliques.end(big[a]));
    }
    Communities communities;
    for (auto& [root, members] : unions) {
      std::sort(members.begin(), members.end());
      members.erase(std::unique(members.begin(), members.end()), members.end());
      communities.push_back(members);
    }
    std::sort(communities.begin(), communities.end(), [](const auto& x, const auto& y) {
      return x.size() != y.size() ? x.size() > y.size() : x < y;
    });
    result[k] = communities;
  }
  return result;
}

// Networks of 15 to 45 proteins made of overlapping dense groups (some
// missing a few interactions) around a few hubs, so that cliques of many
// sizes share few or many proteins and families grow large. Every way of
// sharing the work between sets, pairs and walks must give the communities
// of the pair-by-pair computation.
TEST(Communities, RelatingThroughSharedSetsMatchesPairByPair) {
  const std::pair<const char*, finder::SharedSetTuning> tunings[] = {
      {"default", {}},
      {"sets only", {0, 1e300, 1e300}},
      {"walk at once", {0, 0, 1e300}},
      {"walk after the first set", {2, 1e300, 0}},
      {"pairs only", {std::size_t{1} << 30, 1e300, 1e300}},
  };
  for (unsigned seed = 1; seed <= 120; ++seed) {
    std::mt19937 rng(seed);
    const int n = 15 + static_cast<int>(rng() % 31);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::vector<bool>> edge(n, std::vector<bool>(n, false));
    auto connect = [&](int a, int b) {
      if (a != b) edge[std::min(a, b)][std::max(a, b)] = true;
    };
    const int groups = 2 + static_cast<int>(rng() % 6);
    const double missing = (rng() % 3) * 0.08;
    for (int g = 0; g < groups; ++g) {
      const int size = 4 + static_cast<int>(rng() % 9);
      std::vector<int> members;
      for (int i = 0; i < size; ++i) members.push_back(static_cast<int>(rng() % n));
      if (g % 2 == 0) members.push_back(0);  // a hub in half of the groups
      for (int a : members)
        for (int b : members)
          if (a < b && unit(rng) >= missing) connect(a, b);
    }
    for (int e = 0; e < n; ++e) connect(static_cast<int>(rng() % n), static_cast<int>(rng() % n));
    GraphBuilder builder;
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        if (edge[a][b]) builder.add_interaction("p" + std::to_string(a), "p" + std::to_string(b));
    const Graph graph = builder.finish();

    finder::ProteinBudget unlimited(graph.size(), 0);
    const finder::CliqueList cliques = finder::find_maximal_cliques(graph, 3, unlimited);
    const ByK expected = pair_by_pair(cliques);
    for (const auto& [what, tuning] : tunings) {
      ByK result;
      finder::percolate(cliques, graph.size(), unlimited,
                        [&](int32_t k, const Communities& c) { result[k] = c; }, tuning);
      ASSERT_EQ(result, expected) << "seed " << seed << ", " << what;

      // A small work limit cuts proteins while the cliques are related: the
      // communities may come out split, but each lies within a true one.
      finder::ProteinBudget small(graph.size(), 2e-7);
      ByK cut;
      finder::percolate(cliques, graph.size(), small,
                        [&](int32_t k, const Communities& c) { cut[k] = c; }, tuning);
      for (const auto& [k, communities] : cut)
        for (const auto& community : communities)
          ASSERT_TRUE(std::any_of(expected.at(k).begin(), expected.at(k).end(), [&](const auto& whole) {
            return std::includes(whole.begin(), whole.end(), community.begin(), community.end());
          })) << "seed " << seed << ", " << what << ", k=" << k;
    }
  }
}

// Any order gives the right cliques; a degeneracy order keeps every search
// small: no protein has more neighbours after it than the degeneracy (the
// largest minimum degree met while removing least-degree proteins one by one).
TEST(MaximalCliques, DegeneracyOrderBoundsTheLaterNeighbours) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    GraphBuilder builder;
    for (int e = 0; e < 150; ++e)  // skewed towards low ids: a few hubs
      builder.add_interaction("p" + std::to_string(rng() % (1 + rng() % 40)),
                              "p" + std::to_string(rng() % 40));
    Graph graph = builder.finish();
    const int32_t n = graph.size();

    std::vector<bool> removed(n, false);
    auto remaining = [&](int32_t p) {
      int32_t d = 0;
      for (const int32_t* q = graph.neighbours_begin(p); q != graph.neighbours_end(p); ++q)
        d += removed[*q] ? 0 : 1;
      return d;
    };
    int32_t degeneracy = 0;
    for (int32_t step = 0; step < n; ++step) {
      int32_t least = -1;
      for (int32_t p = 0; p < n; ++p)
        if (!removed[p] && (least < 0 || remaining(p) < remaining(least))) least = p;
      degeneracy = std::max(degeneracy, remaining(least));
      removed[least] = true;
    }

    std::vector<int32_t> order = finder::degeneracy_order(graph);
    std::vector<int32_t> rank(n, -1);
    for (int32_t i = 0; i < static_cast<int32_t>(order.size()); ++i) rank[order[i]] = i;
    ASSERT_EQ(order.size(), static_cast<std::size_t>(n));
    ASSERT_EQ(std::count(rank.begin(), rank.end(), -1), 0) << "seed " << seed;
    int32_t most_later = 0;
    for (int32_t p = 0; p < n; ++p) {
      int32_t later = 0;
      for (const int32_t* q = graph.neighbours_begin(p); q != graph.neighbours_end(p); ++q)
        later += rank[*q] > rank[p] ? 1 : 0;
      most_later = std::max(most_later, later);
    }
    EXPECT_EQ(most_later, degeneracy) << "seed " << seed;
  }
}

}  // namespace
