/*
 * Computes the aligned network's edges once and shares them between two optional outputs: GraphML
 * text covering all pairs and edges, and an SVG drawn from DOT text of the conserved part.
 */
#include "eval/pictures.hpp"

#include "eval/graphml_output.hpp"
#include "eval/pair_graph.hpp"
#include "eval/svg_drawing.hpp"

namespace meridox::eval {

void write_pictures(const std::string& graphml_path, const std::string& svg_path, CGraph& a,
                    CGraph& b, const PairFileResult& aligned) {
  if (graphml_path.empty() && svg_path.empty()) return;
  const std::vector<PairEdge> edges = pair_graph_edges(a, b, aligned.pairs);
  const CNodes& nodes_a = *a.get_cnodes();
  const CNodes& nodes_b = *b.get_cnodes();
  if (!graphml_path.empty()) {
    write_graphml(graphml_path,
                  graphml_text(aligned.pairs, aligned.scores, edges, nodes_a, nodes_b));
  }
  if (!svg_path.empty()) {
    // Both subgraphs are kept because dot_text receives the whole one beside the part drawn.
    const PairSubgraph whole = largest_conserved_subgraph(aligned.pairs.size(), edges);
    const PairSubgraph shown = densest_part(whole, kMaxDrawnPairs);
    draw_svg(svg_path, dot_text(whole, shown, aligned.pairs, aligned.scores, nodes_a, nodes_b));
  }
}

}  // namespace meridox::eval
