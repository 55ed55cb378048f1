// One line of an annotation file, as every annotation reader sees it (the
// aligner's two and meridox-eval's): the protein name (token 2) and the GO
// identifier it names (token 4, or token 5 after a qualifier). Tokens after
// the fifth are never looked at.
#pragma once

#include <string>
#include <string_view>

#include "common/text_input.hpp"
#include "ontology/ontology_rw.hpp"

struct AnnotationFields {
  std::string_view protein;  // token 2, empty when the line has none
  std::string_view goid;     // the GO identifier, empty when the line gives none
};

// Splits `line`. The identifier is empty for a negative annotation (token 4
// contains "NOT") and for a line naming none (neither token 4 nor token 5
// contains "GO:").
AnnotationFields split_annotation_line(std::string_view line);

// Why the protein name of an annotation line cannot be read, or "" when it
// can: a name holding a NUL byte would print as another, shorter name.
std::string annotation_name_problem(std::string_view protein);

struct AnnotationLine {
  std::string_view protein;  // token 2, empty when the line has none
  long term = -1;            // GO term id, or -1 when the line is skipped
};

// Splits `line` and finds its term in `ontology`. The term is -1 for a
// negative annotation (token 4 contains "NOT"), for a line naming no GO
// identifier, and for an identifier the ontology does not hold.
AnnotationLine parse_annotation_line(std::string_view line, const COntology_RW& ontology);

// The isoform rule of every annotation reader: a line for PROTEIN annotates
// the protein of that name and its isoforms PROTEIN-0 ... PROTEIN-19. Calls
// `visit(name)` for each of these names in that order, until it returns true;
// true when it did. `scratch` holds the names made.
inline constexpr int kAnnotatedIsoforms = 20;
template <typename Visit>
bool for_each_annotated_name(std::string_view protein, std::string& scratch, Visit visit) {
  if (visit(protein)) return true;
  for (int k = 0; k < kAnnotatedIsoforms; ++k) {
    scratch.assign(protein);
    scratch += '-';
    scratch += std::to_string(k);
    if (visit(std::string_view(scratch))) return true;
  }
  return false;
}

// Ends the run with "FILE:LINE: " and the annotation_name_problem() of the
// protein name of the line just read from `in`, when it has one.
void refuse_nul_in_name(const AnnotationLine& entry, const meridox::TextInput& in);
