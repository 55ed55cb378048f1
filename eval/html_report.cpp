/*
 * Serialises a finished evaluation into the JSON that the report page is drawn from. The edges
 * between pairs are computed once and used twice: counted per pair for the list of pairs, and
 * grouped into components for the graph. Pair data is laid out in parallel columns, where entry k
 * of each array belongs to pair k, and the graph names its nodes by the same k. A column whose
 * optional input was not given is null.
 */
#include "eval/html_report.hpp"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "eval/pair_graph.hpp"
#include "report/json_text.hpp"

namespace meridox::eval {

namespace {

using report::json_list;
using report::json_numbers;
using report::json_object;
using report::json_string;
using report::json_strings;
using Members = std::vector<std::pair<std::string, std::string>>;

std::string table_json(const Evaluation& e) {
  std::vector<std::string> rows;
  for (const auto& [label, value] : table_rows(e)) {
    rows.push_back(json_strings({label, value}));
  }
  return json_list(rows);
}

// Labels (and display names) of one side of every pair.
void side_json(const AlignmentReport& r, bool side_a, Members& out) {
  const CNodes& nodes = *(side_a ? r.a : r.b)->get_cnodes();
  const CGraph& graph = side_a ? *r.a : *r.b;
  std::vector<std::string> labels, names;
  std::vector<int64_t> degrees;
  for (const IdPair& p : r.aligned->pairs) {
    const int32_t id = side_a ? p.first : p.second;
    labels.emplace_back(nodes.GetLabel(id));
    if (r.names) names.push_back(report::display_name(*r.names, labels.back()));
    degrees.push_back(static_cast<int64_t>(graph.neighbours(id).size()));
  }
  const std::string side = side_a ? "A" : "B";
  out.emplace_back("label" + side, json_strings(labels));
  // Null, not an empty array, tells the page that no display names were given; otherwise this
  // column is as long as the labels.
  out.emplace_back("name" + side, r.names ? json_strings(names) : "null");
  out.emplace_back("degree" + side, json_numbers(degrees));
}

// Which pairs of the list are true pairs: 1 or 0 each.
std::vector<int> true_marks(const std::vector<IdPair>& pairs, const std::vector<IdPair>& truth) {
  // The lookup compares both protein numbers, so (3, 7) is true only if the truth holds exactly
  // that pair. Repeated true pairs collapse in the set and do no harm.
  const std::set<IdPair> known(truth.begin(), truth.end());
  std::vector<int> marks;
  for (const IdPair& p : pairs) marks.push_back(known.count(p) ? 1 : 0);
  return marks;
}

// GO terms the two proteins of each pair share.
std::vector<int64_t> shared_terms(const std::vector<IdPair>& pairs, const GoAnnotations& go) {
  std::vector<int64_t> shared;
  for (const IdPair& p : pairs) {
    const auto& x = go.terms_a[static_cast<std::size_t>(p.first)];
    const auto& y = go.terms_b[static_cast<std::size_t>(p.second)];
    std::vector<int32_t> both;
    // Needs both lists ascending, which read_go_annotations ensures. Terms {1, 4, 6} and {4, 6, 9}
    // share two.
    std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(both));
    shared.push_back(static_cast<int64_t>(both.size()));
  }
  return shared;
}

std::string pairs_json(const AlignmentReport& r, const std::vector<PairEdge>& edges) {
  const std::vector<IdPair>& pairs = r.aligned->pairs;
  Members m;
  side_json(r, true, m);
  side_json(r, false, m);
  // Pairs without a score keep NaN. Copying the smaller of the two lengths stays within both lists
  // when they differ.
  std::vector<double> scores(pairs.size(), std::numeric_limits<double>::quiet_NaN());
  std::copy_n(r.aligned->scores.begin(), std::min(scores.size(), r.aligned->scores.size()),
              scores.begin());
  m.emplace_back("score", json_numbers(scores));
  // An edge counts for both of its pairs: conserved edges 0-1 and 0-2 give the counts 2, 1, 1.
  std::vector<int64_t> conserved(pairs.size(), 0);
  for (const PairEdge& e : edges) {
    if (e.kind != EdgeKind::kConserved) continue;
    ++conserved[static_cast<std::size_t>(e.i)];
    ++conserved[static_cast<std::size_t>(e.j)];
  }
  m.emplace_back("conserved", json_numbers(conserved));
  m.emplace_back("true", r.truth ? json_numbers(true_marks(pairs, *r.truth)) : "null");
  m.emplace_back("goShared", r.go ? json_numbers(shared_terms(pairs, *r.go)) : "null");
  return json_object(m);
}

// The components the graph offers (see kMaxGraphPairs), from all of them,
// largest first.
std::vector<PairSubgraph> offered_components(const std::vector<PairSubgraph>& all) {
  // Relies on `all` being sorted largest first, as conserved_components returns it. Entry c of the
  // result is cut from entry c of `all`, and graph_json uses that shared index.
  std::vector<PairSubgraph> offered;
  for (std::size_t c = 0; c < all.size() && c < kMaxGraphComponents; ++c) {
    offered.push_back(densest_part(all[c], kMaxGraphPairs));
  }
  return offered;
}

std::string terms_json(const std::vector<int32_t>& terms, const GoAnnotations& go) {
  std::vector<std::string> ids;
  for (int32_t t : terms) ids.push_back(go.term_ids[static_cast<std::size_t>(t)]);
  return json_strings(ids);
}

// Gives the size of each whole component beside its cut version, so the page can tell how much is
// left out: a component of 500 pairs comes with at most 300 nodes but has wholePairs 500.
// componentCount likewise counts all components, not only those offered.
std::string graph_json(const AlignmentReport& r, const std::vector<PairEdge>& edges) {
  const std::vector<PairSubgraph> whole = conserved_components(r.aligned->pairs.size(), edges);
  const std::vector<PairSubgraph> offered = offered_components(whole);
  std::vector<std::string> components;
  Members go_terms;
  for (std::size_t c = 0; c < offered.size(); ++c) {
    std::vector<std::string> links;
    for (const PairEdge& e : offered[c].edges) links.push_back(json_numbers(std::vector{e.j, e.i}));
    components.push_back(json_object({
        {"nodes", json_numbers(offered[c].nodes)},
        {"edges", json_list(links)},
        {"wholePairs", std::to_string(whole[c].nodes.size())},
        {"wholeInteractions", std::to_string(whole[c].edges.size())},
    }));
    // Terms are written only for pairs that the graph offers, which keeps the page smaller. The
    // key is the pair's position in the list, and as components share no pair, no key comes twice.
    if (!r.go) continue;
    for (int64_t p : offered[c].nodes) {
      const IdPair& pair = r.aligned->pairs[static_cast<std::size_t>(p)];
      go_terms.emplace_back(std::to_string(p),
                            json_object({{"a", terms_json(r.go->terms_a[pair.first], *r.go)},
                                         {"b", terms_json(r.go->terms_b[pair.second], *r.go)}}));
    }
  }
  return json_object({{"components", json_list(components)},
                      {"componentCount", std::to_string(whole.size())},
                      {"maxPairs", std::to_string(kMaxGraphPairs)},
                      {"go", r.go ? json_object(go_terms) : "null"}});
}

}  // namespace

std::string alignment_report_json(const AlignmentReport& r) {
  // Computed here because both the conserved counts and the graph need the same edges.
  const std::vector<PairEdge> edges = pair_graph_edges(*r.a, *r.b, r.aligned->pairs);
  return json_object({
      {"kind", json_string("alignment")},
      {"files", json_strings(r.files)},
      {"table", table_json(*r.evaluation)},
      {"pairs", pairs_json(r, edges)},
      {"graph", graph_json(r, edges)},
  });
}

}  // namespace meridox::eval
