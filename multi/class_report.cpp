/*
 * Gathers the data of the classes' report page into one JSON object. classes_report_json fills
 * sizes, scores, members and counts in a single pass, so entry c of each list describes class c;
 * figures_json adds the summary table and graph_json the network between classes. Graph nodes are
 * these same class positions, so `links` must have been computed from `classes` in exactly this
 * order.
 */
#include "multi/class_report.hpp"

#include <algorithm>

#include "eval/pair_graph.hpp"
#include "report/json_text.hpp"

namespace meridox::multi {

namespace {

using eval::EdgeKind;
using eval::PairEdge;
using eval::PairSubgraph;
using report::json_list;
using report::json_number;
using report::json_numbers;
using report::json_object;
using report::json_strings;

std::string row(const std::string& label, const std::string& value) {
  return json_strings({label, value});
}

// Counts memberships, not distinct proteins, so the totals are right only while each protein sits
// in at most one class.
std::string figures_json(const MultiInput& in, const std::vector<ProteinClass>& classes) {
  std::vector<int64_t> placed(static_cast<std::size_t>(in.species_count()), 0);
  int64_t all_species = 0;
  for (const ProteinClass& c : classes) {
    std::vector<char> has(placed.size(), 0);
    for (int32_t p : c.members) {
      ++placed[static_cast<std::size_t>(in.species_of(p))];
      has[static_cast<std::size_t>(in.species_of(p))] = 1;
    }
    // The comparison adds 1 or 0. With three species and members of species 0, 0 and 2, `has` is
    // 1, 0, 1, which sums to 2, so the class does not span them all, though `placed` still grows
    // by 2 for species 0.
    all_species += std::count(has.begin(), has.end(), 1) == in.species_count();
  }
  int64_t total = 0;
  for (int64_t n : placed) total += n;
  std::vector<std::string> rows = {
      row("species", std::to_string(in.species_count())),
      row("classes", std::to_string(classes.size())),
      row("proteins in classes", std::to_string(total) + " of " + std::to_string(in.proteins())),
      row("classes spanning all species", std::to_string(all_species))};
  for (int32_t s = 0; s < in.species_count(); ++s) {
    rows.push_back(row("proteins of " + in.species[static_cast<std::size_t>(s)] + " in classes",
                       std::to_string(placed[static_cast<std::size_t>(s)]) + " of " +
                           std::to_string(in.networks[s]->get_num_nodes())));
  }
  return json_list(rows);
}

std::string graph_json(std::size_t num_classes, const ClassLinks& links) {
  std::vector<PairEdge> edges;
  for (const auto& [key, count] : links) {
    // A class linked with itself gives no edge. The larger index goes first in the edge, so link
    // (2, 5) becomes i = 5, j = 2.
    if (key.first != key.second) edges.push_back({key.second, key.first, EdgeKind::kConserved});
  }
  const std::vector<PairSubgraph> all = eval::conserved_components(num_classes, edges);
  std::vector<std::string> components;
  // Only the components listed are capped; componentCount below still gives the full number, and
  // wholeClasses the size of a component before it was cut, so the page can tell how much is left
  // out.
  for (std::size_t c = 0; c < all.size() && c < kMaxGraphComponents; ++c) {
    const PairSubgraph shown = eval::densest_part(all[c], kMaxGraphClasses);
    std::vector<std::string> shown_edges;
    for (const PairEdge& e : shown.edges) {
      // Swaps the ends back to the (smaller, larger) order of the map's keys. Without it, `at`
      // would look for (5, 2) instead of (2, 5) and throw.
      const int32_t i = static_cast<int32_t>(e.j), j = static_cast<int32_t>(e.i);
      shown_edges.push_back(json_numbers(std::vector<int64_t>{i, j, links.at({i, j})}));
    }
    components.push_back(json_object({{"nodes", json_numbers(shown.nodes)},
                                      {"edges", json_list(shown_edges)},
                                      {"wholeClasses", std::to_string(all[c].nodes.size())}}));
  }
  return json_object({{"components", json_list(components)},
                      {"componentCount", std::to_string(all.size())},
                      {"maxNodes", std::to_string(kMaxGraphClasses)}});
}

}  // namespace

std::string classes_report_json(const MultiInput& in, const std::vector<ProteinClass>& classes,
                                const ClassLinks& links) {
  std::vector<int64_t> sizes;
  std::vector<double> scores;
  std::vector<std::string> members, counts;
  // Starting from 0 gives maxScore a defined value when there are no classes.
  double best = 0;
  for (const ProteinClass& c : classes) {
    sizes.push_back(static_cast<int64_t>(c.members.size()));
    scores.push_back(c.score);
    best = std::max(best, c.score);
    std::vector<std::string> tokens;
    // One count per species, zeros included, so each row has the same length: members of species
    // 0, 0 and 2 out of three give 2, 0, 1.
    std::vector<int64_t> per_species(static_cast<std::size_t>(in.species_count()), 0);
    for (int32_t p : c.members) {
      tokens.push_back(in.token(p));
      ++per_species[static_cast<std::size_t>(in.species_of(p))];
    }
    members.push_back(json_strings(tokens));
    counts.push_back(json_numbers(per_species));
  }
  return json_object({{"species", json_strings(in.species)},
                      {"figures", figures_json(in, classes)},
                      {"sizes", json_numbers(sizes)},
                      {"scores", json_numbers(scores)},
                      {"maxScore", json_number(best)},
                      {"members", json_list(members)},
                      {"names", "null"},
                      {"counts", json_list(counts)},
                      {"heatmapClasses", std::to_string(kHeatmapClasses)},
                      {"graph", graph_json(classes.size(), links)}});
}

}  // namespace meridox::multi
