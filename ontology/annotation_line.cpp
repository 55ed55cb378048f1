#include "ontology/annotation_line.hpp"

#include <array>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"

AnnotationLine parse_annotation_line(std::string_view line, const COntology_RW& ontology) {
  std::array<std::string_view, 5> tokens{};
  meridox::Tokens split(line);
  for (std::string_view& token : tokens) {
    if (!split.next(token)) break;
  }
  AnnotationLine result;
  result.protein = tokens[1];
  const std::string_view qualifier = tokens[3];
  if (qualifier.find("NOT") != std::string_view::npos) return result;
  std::string_view goid;
  if (qualifier.find("GO:") != std::string_view::npos) {
    goid = qualifier;
  } else if (tokens[4].find("GO:") != std::string_view::npos) {
    goid = tokens[4];
  } else {
    return result;
  }
  long term = ontology.Search(goid);
  if (term >= 0) result.term = term;
  return result;
}

void refuse_nul_in_name(const AnnotationLine& entry, const meridox::TextInput& in) {
  if (entry.protein.find('\0') != std::string_view::npos) {
    meridox::fail_at(in.name(), in.line(), "protein name holding a NUL byte");
  }
}
