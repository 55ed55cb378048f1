/*
 * Builds a sorted set of GO term numbers for each protein of two networks from one annotation
 * file. Terms are numbered in order of first appearance, and both networks share the numbering, so
 * their sets can be compared directly. A bad protein name stops the reading, with the error in the
 * result.
 */
#include "eval/go_annotations.hpp"

#include <algorithm>
#include <unordered_map>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "ontology/annotation_line.hpp"

namespace meridox::eval {

namespace {

// Keeps the list ascending and free of duplicates, as set intersections need: adding 5 to {2, 7}
// gives {2, 5, 7}, and adding it again changes nothing.
void add_term(std::vector<int32_t>& terms, int32_t term) {
  auto it = std::lower_bound(terms.begin(), terms.end(), term);
  if (it == terms.end() || *it != term) terms.insert(it, term);
}

// Gives `term` to the protein called `name` in either network, if any.
void annotate(std::string_view name, int32_t term, const CNodes& nodes_a,
              const CNodes& nodes_b, GoAnnotations& go) {
  if (int32_t a = nodes_a.Search(name); a >= 0) add_term(go.terms_a[a], term);
  if (int32_t b = nodes_b.Search(name); b >= 0) add_term(go.terms_b[b], term);
}

}  // namespace

GoAnnotations read_go_annotations(const std::string& path, const CNodes& nodes_a,
                                  const CNodes& nodes_b) {
  GoAnnotations go;
  go.terms_a.resize(nodes_a.GetNumNodes());
  go.terms_b.resize(nodes_b.GetNumNodes());
  TextInput in;
  if (!in.open(path)) {
    go.error = cannot_open_text(path, in.error());
    return go;
  }
  std::unordered_map<std::string, int32_t> term_numbers;
  std::string name;  // scratch for the isoform names
  std::string_view line;
  while (in.next_line(line)) {
    const AnnotationFields fields = split_annotation_line(line);
    const std::string problem = annotation_name_problem(fields.protein);
    if (!problem.empty()) {
      go.error = path + ":" + std::to_string(in.line()) + ": " + problem;
      return go;
    }
    if (fields.goid.empty() || fields.protein.empty()) continue;
    // A new identifier takes the current count as its number, so the count and term_ids must grow
    // together for term_ids[number] to hold.
    auto [it, added] = term_numbers.try_emplace(std::string(fields.goid), go.distinct_terms);
    if (added) {
      ++go.distinct_terms;
      go.term_ids.emplace_back(fields.goid);
    }
    for_each_annotated_name(fields.protein, name, [&](std::string_view protein) {
      annotate(protein, it->second, nodes_a, nodes_b, go);
      return false;
    });
  }
  return go;
}

}  // namespace meridox::eval
