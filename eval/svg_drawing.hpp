// A picture of an alignment: its largest conserved connected subgraph, laid
// out by Graphviz's sfdp and written as SVG.
//
// Each node is an aligned pair, labelled with its protein of A above its
// protein of B and filled by its score on a colour scale shown in the legend;
// the edges are the conserved interactions. A subgraph of more than
// kMaxDrawnPairs pairs is cut to its densest part, and the picture's title
// says so.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "eval/pair_graph.hpp"
#include "network/protein_registry.hpp"

namespace meridox::eval {

// Most pairs drawn; more would not be readable.
constexpr std::size_t kMaxDrawnPairs = 100;

// Fill colour of a score at `share` (0 to 1) of the colour scale, "#rrggbb".
std::string score_colour(double share);

// The Graphviz graph of the picture: `shown` drawn, `whole` (the largest
// conserved subgraph, of which `shown` is the whole or the densest part)
// described in the title.
std::string dot_text(const PairSubgraph& whole, const PairSubgraph& shown,
                     const std::vector<IdPair>& pairs, const std::vector<double>& scores,
                     const CNodes& nodes_a, const CNodes& nodes_b);

// Lays out `dot` with the sfdp program (searched on PATH, started without a
// shell) into an SVG file at `path`, written whole or not at all. Ends the run
// with a message when sfdp is missing or fails.
void draw_svg(const std::string& path, const std::string& dot);

}  // namespace meridox::eval
