// The aligned network as GraphML, for Cytoscape and other graph viewers.
//
// Nodes are the aligned pairs ("p0", "p1", ... in the order of the pairs
// file) with the attributes name ("A/B"), protein_a, protein_b and score
// (left out where the pairs file gives none). Edges are the conserved
// interactions and the interactions of either network between aligned
// proteins that the alignment does not conserve, told apart by the attribute
// interaction: "conserved", "only A" or "only B".
#pragma once

#include <string>
#include <vector>

#include "eval/pair_graph.hpp"
#include "network/protein_registry.hpp"

namespace meridox::eval {

// Text with the characters that XML gives a meaning escaped, and control
// characters, which XML cannot hold, replaced by U+FFFD.
std::string xml_escaped(const std::string& text);

// The GraphML document of the aligned network.
std::string graphml_text(const std::vector<IdPair>& pairs, const std::vector<double>& scores,
                         const std::vector<PairEdge>& edges, const CNodes& nodes_a,
                         const CNodes& nodes_b);

// Writes graphml_text() to `path` whole or not at all; ends the run with a
// message when it cannot.
void write_graphml(const std::string& path, const std::string& text);

}  // namespace meridox::eval
