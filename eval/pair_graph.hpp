// The aligned network: one node per aligned pair (in the order of the pairs
// file), and an edge between two pairs whose proteins interact in network A,
// in network B or in both. Edges in both networks are the conserved
// interactions the quality measures count; the others are interactions that
// the alignment does not conserve between aligned proteins.
#pragma once

#include <cstdint>
#include <vector>

#include "network/label_pairs.hpp"
#include "network/interaction_network.hpp"

namespace meridox::eval {

enum class EdgeKind {
  kConserved,  // the A proteins interact in A and the B proteins in B
  kOnlyA,      // only the A proteins interact
  kOnlyB,      // only the B proteins interact
};

// An edge between pairs `i` and `j` (indices into the pair list, i > j).
struct PairEdge {
  int64_t i = 0;
  int64_t j = 0;
  EdgeKind kind = EdgeKind::kConserved;
};

// Every edge of the aligned network, ordered by i, then j.
std::vector<PairEdge> pair_graph_edges(const CGraph& a, const CGraph& b,
                                       const std::vector<IdPair>& pairs);

// A set of pairs and the conserved interactions among them.
struct PairSubgraph {
  std::vector<int64_t> nodes;    // pair indices, ascending
  std::vector<PairEdge> edges;   // conserved edges with both ends in `nodes`
};

// The connected subgraphs of conserved interactions (of at least one
// interaction), largest first: most pairs, then most interactions, then the
// one holding the earliest pair. Nodes ascending, edges in the order given.
std::vector<PairSubgraph> conserved_components(std::size_t num_pairs,
                                               const std::vector<PairEdge>& edges);

// The largest connected subgraph of conserved interactions: most pairs, then
// most interactions, then the one holding the earliest pair. Empty when
// nothing is conserved.
PairSubgraph largest_conserved_subgraph(std::size_t num_pairs, const std::vector<PairEdge>& edges);

// `graph` itself when it has at most `max_nodes` pairs; otherwise its densest
// part: pairs of fewest conserved interactions are peeled off one by one (the
// latest pair first among equals) until `max_nodes` remain, and the largest
// connected piece of what remains is kept.
PairSubgraph densest_part(const PairSubgraph& graph, std::size_t max_nodes);

}  // namespace meridox::eval
