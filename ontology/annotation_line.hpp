// One line of an annotation file, as both annotation readers see it: the
// protein name (token 2) and the GO term it names (token 4, or token 5 after
// a qualifier). Tokens after the fifth are never looked at.
#pragma once

#include <string_view>

#include "common/text_input.hpp"
#include "ontology/ontology_rw.hpp"

struct AnnotationLine {
  std::string_view protein;  // token 2, empty when the line has none
  long term = -1;            // GO term id, or -1 when the line is skipped
};

// Splits `line` and finds its term in `ontology`. The term is -1 for a
// negative annotation (token 4 contains "NOT"), for a line naming no GO
// identifier, and for an identifier the ontology does not hold.
AnnotationLine parse_annotation_line(std::string_view line, const COntology_RW& ontology);

// Ends the run with "FILE:LINE: protein name holding a NUL byte" when the
// protein name of the line just read from `in` holds one: it would print as
// another, shorter name.
void refuse_nul_in_name(const AnnotationLine& entry, const meridox::TextInput& in);
