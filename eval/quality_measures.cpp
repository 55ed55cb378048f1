/*
 * Turns a pair list into counts and ratios in three independent passes: against the two networks,
 * against a list of true pairs, and against term lists per protein. Protein ids index vectors
 * directly, so an id in a pair must lie within its own network. The network pass lists the
 * conserved interactions once, as edges between pair indices, and both the ratios and the
 * union-find over pairs work from that list. A ratio without a positive denominator stays empty
 * instead of becoming zero.
 */
#include "eval/quality_measures.hpp"

#include <algorithm>
#include <numeric>
#include <set>

namespace meridox::eval {

namespace {

std::optional<double> ratio(int64_t num, int64_t den) {
  if (den <= 0) return std::nullopt;
  return static_cast<double>(num) / static_cast<double>(den);
}

// Distinct ids of `ids` and how many of them occur more than once.
struct Occurrences {
  int64_t distinct = 0;
  int64_t repeated = 0;
};

// Keeps one tally per possible id, so `universe` must be greater than the largest id. The ids 4,
// 4, 4, 7 give distinct 2 and repeated 1.
Occurrences count_occurrences(const std::vector<int32_t>& ids, int32_t universe) {
  std::vector<int32_t> seen(static_cast<std::size_t>(universe), 0);
  Occurrences o;
  for (int32_t id : ids) {
    int32_t& n = seen[static_cast<std::size_t>(id)];
    // Both tests read the tally before it is raised: the first sighting counts as distinct, the
    // second as repeated, and later ones change nothing.
    if (n == 0) ++o.distinct;
    if (n == 1) ++o.repeated;
    ++n;
  }
  return o;
}

// Interactions of `graph` whose two ends are both marked, self-interactions included.
int64_t induced_interactions(const CGraph& graph, const std::vector<char>& marked) {
  int64_t count = 0;
  for (int32_t i = 0; i < graph.get_num_nodes(); ++i) {
    if (!marked[static_cast<std::size_t>(i)]) continue;
    for (int32_t j : graph.neighbours(i)) {
      // An interaction is listed by both of its ends, so only the end with the lower id counts it.
      // Equality lets a self-interaction through.
      if (j >= i && marked[static_cast<std::size_t>(j)]) ++count;
    }
  }
  return count;
}

// Every conserved interaction as (i, j), i > j, indices into the pair list.
std::vector<std::pair<int64_t, int64_t>> conserved_interactions(
    const CGraph& a, const CGraph& b, const std::vector<IdPair>& pairs) {
  // Pairs of the list by their protein of A, in list order.
  std::vector<std::vector<int64_t>> pairs_of_a(static_cast<std::size_t>(a.get_num_nodes()));
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    pairs_of_a[static_cast<std::size_t>(pairs[k].first)].push_back(static_cast<int64_t>(k));
  }
  std::vector<std::pair<int64_t, int64_t>> edges;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const auto [ai, bi] = pairs[i];
    for (int32_t x : a.neighbours(ai)) {
      for (int64_t j : pairs_of_a[static_cast<std::size_t>(x)]) {
        // The lists in pairs_of_a ascend, so no later entry can be below i either. Stopping here
        // yields each two pairs once, under the larger index, and never joins a pair to itself.
        if (j >= static_cast<int64_t>(i)) break;
        if (b.IsNeighbour(bi, pairs[static_cast<std::size_t>(j)].second) >= 0) {
          edges.emplace_back(static_cast<int64_t>(i), j);
        }
      }
    }
  }
  return edges;
}

// Root of `x` in a union-find forest, halving paths on the way.
int64_t find_root(std::vector<int64_t>& parent, int64_t x) {
  while (parent[static_cast<std::size_t>(x)] != x) {
    auto& p = parent[static_cast<std::size_t>(x)];
    // Points x at its grandparent before stepping there. With the chain 0, 1, 2, 3 (root 3), a
    // search from 0 links 0 to 2, moves to 2, and ends at 3. A root is its own parent, so the step
    // cannot pass it.
    p = parent[static_cast<std::size_t>(p)];
    x = p;
  }
  return x;
}

// Largest connected component of the graph whose nodes are the pairs touched
// by a conserved interaction and whose edges are those interactions: most
// pairs, then most interactions.
void largest_conserved_component(std::size_t num_pairs,
                                 const std::vector<std::pair<int64_t, int64_t>>& edges,
                                 AlignmentMeasures& m) {
  std::vector<int64_t> parent(num_pairs);
  std::iota(parent.begin(), parent.end(), int64_t{0});
  std::vector<char> touched(num_pairs, 0);
  for (const auto& [i, j] : edges) {
    touched[static_cast<std::size_t>(i)] = touched[static_cast<std::size_t>(j)] = 1;
    int64_t ri = find_root(parent, i), rj = find_root(parent, j);
    if (ri != rj) parent[static_cast<std::size_t>(ri)] = rj;
  }
  std::vector<int64_t> nodes(num_pairs, 0), links(num_pairs, 0);
  for (std::size_t k = 0; k < num_pairs; ++k) {
    // An untouched pair is its own root and would count as a component of one. Skipping it leaves
    // both figures at zero when nothing is conserved.
    if (touched[k]) ++nodes[static_cast<std::size_t>(find_root(parent, static_cast<int64_t>(k)))];
  }
  // All unions are done by now, so both ends of an edge have the same root and looking up i is
  // enough.
  for (const auto& [i, j] : edges) ++links[static_cast<std::size_t>(find_root(parent, i))];
  for (std::size_t r = 0; r < num_pairs; ++r) {
    // Compares with the figures already in `m`, which must therefore be zero on entry.
    if (nodes[r] > m.lccs_nodes || (nodes[r] == m.lccs_nodes && links[r] > m.lccs_interactions)) {
      m.lccs_nodes = nodes[r];
      m.lccs_interactions = links[r];
    }
  }
}

}  // namespace

int64_t count_interactions(const CGraph& graph) {
  int64_t count = 0;
  for (int32_t i = 0; i < graph.get_num_nodes(); ++i) {
    for (int32_t j : graph.neighbours(i)) {
      if (j >= i) ++count;
    }
  }
  return count;
}

AlignmentMeasures measure_alignment(const CGraph& a, const CGraph& b,
                                    const std::vector<IdPair>& pairs) {
  AlignmentMeasures m;
  m.pairs = static_cast<int64_t>(pairs.size());
  m.proteins_a = a.get_num_nodes();
  m.proteins_b = b.get_num_nodes();
  std::vector<int32_t> ids_a, ids_b;
  for (const auto& [x, y] : pairs) {
    ids_a.push_back(x);
    ids_b.push_back(y);
  }
  const Occurrences occ_a = count_occurrences(ids_a, a.get_num_nodes());
  const Occurrences occ_b = count_occurrences(ids_b, b.get_num_nodes());
  m.aligned_a = occ_a.distinct;
  m.aligned_b = occ_b.distinct;
  m.repeated_a = occ_a.repeated;
  m.repeated_b = occ_b.repeated;

  std::vector<char> aligned_b(static_cast<std::size_t>(b.get_num_nodes()), 0);
  // A mark, unlike a tally, makes a protein of B that occurs in several pairs count once for the
  // induced interactions.
  for (int32_t y : ids_b) aligned_b[static_cast<std::size_t>(y)] = 1;
  m.interactions_a = count_interactions(a);
  m.induced_b = induced_interactions(b, aligned_b);

  const auto edges = conserved_interactions(a, b, pairs);
  m.conserved = static_cast<int64_t>(edges.size());
  m.ec = ratio(m.conserved, m.interactions_a);
  m.ics = ratio(m.conserved, m.induced_b);
  // Conserved interactions are in both terms of the sum, so they are taken off once. With 10
  // interactions in A, 8 induced and 6 conserved, EC is 0.6, ICS 0.75 and S3 6 / 12 = 0.5.
  m.s3 = ratio(m.conserved, m.interactions_a + m.induced_b - m.conserved);
  largest_conserved_component(pairs.size(), edges, m);
  return m;
}

TruthMeasures measure_truth(const std::vector<IdPair>& pairs, const std::vector<IdPair>& truth,
                            int64_t proteins_a, int64_t proteins_b) {
  TruthMeasures t;
  t.smaller_network = std::min(proteins_a, proteins_b);
  const std::set<IdPair> true_set(truth.begin(), truth.end());
  const std::set<IdPair> aligned_set(pairs.begin(), pairs.end());
  t.true_pairs = static_cast<int64_t>(true_set.size());
  // Recovered pairs are counted over distinct pairs, while the next loop counts list entries to
  // match its denominator, the list's length. For the list (1,1), (1,1), (2,3) and the truth
  // (1,1), (2,2), recovered is 1 and recall 0.5, but aligned_true is 2 and its share 2/3.
  for (const IdPair& p : true_set) t.recovered += aligned_set.count(p);
  for (const IdPair& p : pairs) t.aligned_true += true_set.count(p);
  t.node_correctness = ratio(t.recovered, t.smaller_network);
  t.true_pair_recall = ratio(t.recovered, t.true_pairs);
  t.true_share = ratio(t.aligned_true, static_cast<int64_t>(pairs.size()));
  return t;
}

GoMeasures measure_go(const std::vector<IdPair>& pairs, const GoAnnotations& go) {
  GoMeasures g;
  double jaccard_sum = 0.0;
  std::vector<int32_t> common;
  for (const auto& [x, y] : pairs) {
    const auto& tx = go.terms_a[static_cast<std::size_t>(x)];
    const auto& ty = go.terms_b[static_cast<std::size_t>(y)];
    if (!tx.empty() && !ty.empty()) ++g.annotated_pairs;
    common.clear();
    // The intersection needs both term lists sorted. It appends to `common`, which is why the
    // buffer is cleared for each pair.
    std::set_intersection(tx.begin(), tx.end(), ty.begin(), ty.end(), std::back_inserter(common));
    // A pair without a common term adds nothing to the sum but still counts in the mean's divisor.
    // Leaving here also avoids dividing zero by zero when both lists are empty.
    if (common.empty()) continue;
    ++g.sharing_pairs;
    // Shared terms appear in both sizes, so they are subtracted once: 3 and 4 terms with 2 in
    // common unite to 5, a Jaccard of 0.4.
    const std::size_t united = tx.size() + ty.size() - common.size();
    jaccard_sum += static_cast<double>(common.size()) / static_cast<double>(united);
  }
  g.sharing_share = ratio(g.sharing_pairs, static_cast<int64_t>(pairs.size()));
  if (!pairs.empty()) g.mean_jaccard = jaccard_sum / static_cast<double>(pairs.size());
  return g;
}

}  // namespace meridox::eval
