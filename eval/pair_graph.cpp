/*
 * Treats aligned pairs as the nodes of a graph, joins them where their proteins interact in either
 * network, and picks out connected or dense parts. Edges name pairs by their position in the list,
 * while the searches use local indices into an ascending list of nodes, so that order must be kept
 * wherever nodes are passed on. The full edge list is filtered to conserved edges before
 * components are formed, and a component that is too large can then be cut down. The cut reuses
 * the same component search on what is left.
 */
#include "eval/pair_graph.hpp"

#include <algorithm>
#include <set>
#include <utility>

namespace meridox::eval {

namespace {

// Pairs of the list by one side's protein, in list order.
std::vector<std::vector<int64_t>> pairs_by_protein(const std::vector<IdPair>& pairs,
                                                   int32_t proteins, bool side_a) {
  // A protein may occur in several pairs, so each entry is a list. Positions are added in
  // ascending order, which lets pair_graph_edges stop at the first one that is too late.
  std::vector<std::vector<int64_t>> by(static_cast<std::size_t>(proteins));
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const int32_t p = side_a ? pairs[k].first : pairs[k].second;
    by[static_cast<std::size_t>(p)].push_back(static_cast<int64_t>(k));
  }
  return by;
}

// Position of pair `p` in the ascending list `nodes`.
std::size_t local_index(const std::vector<int64_t>& nodes, int64_t p) {
  // `p` must be in the list; otherwise the result is only the place where it would go. In {3, 8,
  // 12}, pair 8 has index 1.
  return static_cast<std::size_t>(std::lower_bound(nodes.begin(), nodes.end(), p) - nodes.begin());
}

// Neighbours of each of `nodes` (by local index) along `edges`, whose ends
// are all in `nodes`.
std::vector<std::vector<std::size_t>> local_adjacency(const std::vector<int64_t>& nodes,
                                                      const std::vector<PairEdge>& edges) {
  std::vector<std::vector<std::size_t>> adj(nodes.size());
  for (const PairEdge& e : edges) {
    const std::size_t i = local_index(nodes, e.i), j = local_index(nodes, e.j);
    adj[i].push_back(j);
    adj[j].push_back(i);
  }
  return adj;
}

// The connected pieces of the graph of `nodes` (ascending) and `edges` (ends
// in `nodes`): most nodes first, then most edges, then the one holding the
// earliest node.
std::vector<PairSubgraph> components(const std::vector<int64_t>& nodes,
                                     const std::vector<PairEdge>& edges) {
  const auto adj = local_adjacency(nodes, edges);
  std::vector<int64_t> component(nodes.size(), -1);
  std::vector<PairSubgraph> found;
  for (std::size_t start = 0; start < nodes.size(); ++start) {
    if (component[start] >= 0) continue;
    const int64_t c = static_cast<int64_t>(found.size());
    found.emplace_back();
    std::vector<std::size_t> stack{start};
    component[start] = c;
    while (!stack.empty()) {
      const std::size_t v = stack.back();
      stack.pop_back();
      found.back().nodes.push_back(nodes[v]);
      for (std::size_t w : adj[v]) {
        // Nodes are marked when pushed, not when popped, so a node reached along two edges enters
        // the stack only once.
        if (component[w] < 0) {
          component[w] = c;
          stack.push_back(w);
        }
      }
    }
    // The stack yields nodes in search order; local_index needs them ascending when this piece is
    // processed further.
    std::sort(found.back().nodes.begin(), found.back().nodes.end());
  }
  // Both ends of an edge are in the same component, so looking up one of them is enough.
  for (const PairEdge& e : edges) {
    found[static_cast<std::size_t>(component[local_index(nodes, e.i)])].edges.push_back(e);
  }
  // Components were found in order of their earliest node, so a stable sort
  // keeps that order among equals.
  std::stable_sort(found.begin(), found.end(), [](const PairSubgraph& x, const PairSubgraph& y) {
    if (x.nodes.size() != y.nodes.size()) return x.nodes.size() > y.nodes.size();
    return x.edges.size() > y.edges.size();
  });
  return found;
}

PairSubgraph largest_component(const std::vector<int64_t>& nodes,
                               const std::vector<PairEdge>& edges) {
  std::vector<PairSubgraph> all = components(nodes, edges);
  return all.empty() ? PairSubgraph() : std::move(all.front());
}

}  // namespace

// For each pair i, the neighbours of its proteins lead to the earlier pairs j that hold them;
// taking only j < i finds each link from one end. The first loop yields conserved and A-only
// edges, the second adds those of B alone. With pairs 0 = (a0, b0) and 1 = (a1, b1), interactions
// a0-a1 and b0-b1 give one conserved edge with i = 1, j = 0.
std::vector<PairEdge> pair_graph_edges(const CGraph& a, const CGraph& b,
                                       const std::vector<IdPair>& pairs) {
  const auto by_a = pairs_by_protein(pairs, a.get_num_nodes(), true);
  const auto by_b = pairs_by_protein(pairs, b.get_num_nodes(), false);
  std::vector<PairEdge> edges;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    const int64_t i = static_cast<int64_t>(k);
    const auto [ai, bi] = pairs[k];
    for (int32_t x : a.neighbours(ai)) {
      for (int64_t j : by_a[static_cast<std::size_t>(x)]) {
        if (j >= i) break;
        const bool in_b = b.IsNeighbour(bi, pairs[static_cast<std::size_t>(j)].second) >= 0;
        edges.push_back({i, j, in_b ? EdgeKind::kConserved : EdgeKind::kOnlyA});
      }
    }
    for (int32_t y : b.neighbours(bi)) {
      for (int64_t j : by_b[static_cast<std::size_t>(y)]) {
        if (j >= i) break;
        // If A has the interaction too, the loop over A's neighbours has added this edge as
        // conserved already.
        if (a.IsNeighbour(ai, pairs[static_cast<std::size_t>(j)].first) < 0) {
          edges.push_back({i, j, EdgeKind::kOnlyB});
        }
      }
    }
  }
  std::sort(edges.begin(), edges.end(), [](const PairEdge& x, const PairEdge& y) {
    return std::pair(x.i, x.j) < std::pair(y.i, y.j);
  });
  return edges;
}

std::vector<PairSubgraph> conserved_components(std::size_t num_pairs,
                                               const std::vector<PairEdge>& edges) {
  // Pairs without a conserved edge are left out here, or each of them would come back as a
  // component of its own.
  std::vector<char> touched(num_pairs, 0);
  std::vector<PairEdge> conserved;
  for (const PairEdge& e : edges) {
    if (e.kind != EdgeKind::kConserved) continue;
    touched[static_cast<std::size_t>(e.i)] = touched[static_cast<std::size_t>(e.j)] = 1;
    conserved.push_back(e);
  }
  std::vector<int64_t> nodes;
  for (std::size_t k = 0; k < num_pairs; ++k) {
    if (touched[k]) nodes.push_back(static_cast<int64_t>(k));
  }
  return components(nodes, conserved);
}

PairSubgraph largest_conserved_subgraph(std::size_t num_pairs,
                                        const std::vector<PairEdge>& edges) {
  std::vector<PairSubgraph> all = conserved_components(num_pairs, edges);
  return all.empty() ? PairSubgraph() : std::move(all.front());
}

// Repeatedly removes the pair with the fewest remaining neighbours until max_nodes are left, then
// keeps the largest connected piece. The result can therefore hold fewer than max_nodes pairs.
PairSubgraph densest_part(const PairSubgraph& graph, std::size_t max_nodes) {
  if (graph.nodes.size() <= max_nodes) return graph;
  const auto adj = local_adjacency(graph.nodes, graph.edges);
  std::vector<std::size_t> degree(adj.size());
  // Nodes left, keyed by (degree, latest first) so that begin() is peeled next.
  std::set<std::pair<std::size_t, std::size_t>, std::less<>> queue;
  // The second member counts the index from the end, so among equal degrees the later node is
  // peeled first: of 10 nodes, node 9 gets 0 and node 0 gets 9. The loop below turns it back into
  // the index by the same subtraction.
  const auto key = [&](std::size_t v) { return std::pair(degree[v], adj.size() - 1 - v); };
  for (std::size_t v = 0; v < adj.size(); ++v) {
    degree[v] = adj[v].size();
    queue.insert(key(v));
  }
  std::vector<char> removed(adj.size(), 0);
  while (queue.size() > max_nodes) {
    const std::size_t v = adj.size() - 1 - queue.begin()->second;
    queue.erase(queue.begin());
    removed[v] = 1;
    for (std::size_t w : adj[v]) {
      if (removed[w]) continue;
      // The key is made from the current degree, so the old entry has to go before the degree
      // changes; afterwards it could no longer be found and would stay in the queue.
      queue.erase(key(w));
      --degree[w];
      queue.insert(key(w));
    }
  }
  std::vector<int64_t> kept;
  for (std::size_t v = 0; v < adj.size(); ++v) {
    if (!removed[v]) kept.push_back(graph.nodes[v]);
  }
  std::vector<PairEdge> kept_edges;
  for (const PairEdge& e : graph.edges) {
    if (!removed[local_index(graph.nodes, e.i)] && !removed[local_index(graph.nodes, e.j)]) {
      kept_edges.push_back(e);
    }
  }
  // Peeling can split the graph, so the components are searched anew among the nodes and edges
  // that remain.
  return largest_component(kept, kept_edges);
}

}  // namespace meridox::eval
