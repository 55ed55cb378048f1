/*
 * Reads an annotation file again and tallies the protein names that neither registry knows, along
 * with what might have matched instead. A name missing from both is tried against the name
 * variants of each registry; if none fits, the line's third token is looked up as a symbol.
 */
#include "ontology/annotation_survey.hpp"

#include <string_view>
#include <unordered_set>

#include "common/text_input.hpp"
#include "network/protein_registry.hpp"
#include "ontology/annotation_line.hpp"
#include "ontology/ontology_rw.hpp"

namespace {

// Whether an annotation of `name` goes to some protein of `nodes` (to its
// isoforms too, with `isoforms`, as the annotation reader takes them).
bool annotates(std::string_view name, const CNodes& nodes, bool isoforms) {
  // With isoforms, a name P of which only P-3 is registered still counts: P and P-0 to P-2 miss,
  // then P-3 ends the search.
  if (!isoforms) return nodes.Search(name) >= 0;
  std::string scratch;
  return for_each_annotated_name(name, scratch,
                                 [&](std::string_view n) { return nodes.Search(n) >= 0; });
}

// Token 3 of a line, empty when it has none.
std::string_view third_token(std::string_view line) {
  meridox::Tokens split(line);
  std::string_view token;
  for (int k = 0; k < 3; ++k) {
    if (!split.next(token)) return {};
  }
  return token;
}

}  // namespace

AnnotationSurvey survey_annotation_ids(const std::string& path, const CNodes& nodes_a,
                                       const CNodes& nodes_b, const COntology_RW& ontology,
                                       bool isoforms) {
  AnnotationSurvey survey;
  meridox::TextInput in;
  survey.done = meridox::open_to_read_again(in, path);
  // The caller tells this from a survey without findings by done being false.
  if (!survey.done) return survey;
  const int32_t size_a = nodes_a.GetNumNodes(), size_b = nodes_b.GetNumNodes();
  const NameVariants variants_a(nodes_a), variants_b(nodes_b);
  std::unordered_set<std::string> unknown;
  std::string_view line;
  while (in.next_line(line)) {
    const AnnotationLine entry = parse_annotation_line(line, ontology);
    if (entry.term < 0) continue;
    ++survey.lines;
    if (annotates(entry.protein, nodes_a, isoforms) ||
        annotates(entry.protein, nodes_b, isoforms)) {
      continue;
    }
    // Each unknown name is examined at its first line only, so later lines with another symbol are
    // not tried. Three lines for one unknown name raise lines by 3 and unknown by 1.
    if (!unknown.emplace(entry.protein).second) continue;
    ++survey.unknown;
    if (survey.unknown_examples.size() < 3) survey.unknown_examples.emplace_back(entry.protein);
    const auto [kind_a, id_a] = variants_a.first_match(entry.protein);
    // The kind is the index into the survey's variant tallies; a negative one means no match and
    // must not reach the cast.
    if (kind_a >= 0)
      survey.variants_a[static_cast<std::size_t>(kind_a)].note(entry.protein, id_a, size_a);
    const auto [kind_b, id_b] = variants_b.first_match(entry.protein);
    if (kind_b >= 0)
      survey.variants_b[static_cast<std::size_t>(kind_b)].note(entry.protein, id_b, size_b);
    // A variant found in either registry rules out the symbol lookup for both.
    if (kind_a >= 0 || kind_b >= 0) continue;
    // An identifier of another database: the symbol may be the network's name.
    const std::string_view symbol = third_token(line);
    if (symbol.empty()) continue;
    const int32_t by_symbol_a = nodes_a.Search(symbol), by_symbol_b = nodes_b.Search(symbol);
    if (by_symbol_a >= 0) survey.symbols_a.note(symbol, by_symbol_a, size_a);
    if (by_symbol_b >= 0) survey.symbols_b.note(symbol, by_symbol_b, size_b);
  }
  return survey;
}
