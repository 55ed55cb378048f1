/*
 * Cuts an annotation line into its protein name and GO identifier, then turns the identifier into
 * a term id through the ontology. Lines that give no usable term keep their protein name, so a
 * caller can still check it with refuse_nul_in_name.
 */
#include "ontology/annotation_line.hpp"

#include <array>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"

AnnotationFields split_annotation_line(std::string_view line) {
  std::array<std::string_view, 5> tokens{};
  meridox::Tokens split(line);
  for (std::string_view& token : tokens) {
    // On a short line the remaining tokens stay empty, so the searches below find nothing in them.
    if (!split.next(token)) break;
  }
  AnnotationFields result;
  result.protein = tokens[1];
  const std::string_view qualifier = tokens[3];
  // Tested first, so a negated line returns without a goid even when token 5 holds one.
  if (qualifier.find("NOT") != std::string_view::npos) return result;
  if (qualifier.find("GO:") != std::string_view::npos) {
    result.goid = qualifier;
  } else if (tokens[4].find("GO:") != std::string_view::npos) {
    result.goid = tokens[4];
  }
  return result;
}

std::string annotation_name_problem(std::string_view protein) {
  if (protein.find('\0') != std::string_view::npos) return "protein name holding a NUL byte";
  return {};
}

AnnotationLine parse_annotation_line(std::string_view line, const COntology_RW& ontology) {
  const AnnotationFields fields = split_annotation_line(line);
  AnnotationLine result;
  result.protein = fields.protein;
  if (fields.goid.empty()) return result;
  long term = ontology.Search(fields.goid);
  if (term >= 0) result.term = term;
  return result;
}

void refuse_nul_in_name(const AnnotationLine& entry, const meridox::TextInput& in) {
  const std::string problem = annotation_name_problem(entry.protein);
  if (!problem.empty()) meridox::fail_at(in.name(), in.line(), problem);
}
