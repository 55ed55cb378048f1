// A second look at the protein identifiers of an annotation file (token 2 of
// its lines, GAF's column 2): how many name no protein of the two networks,
// which of those would name one once a common difference between databases is
// undone (network/name_variants.hpp), and, for the others, how many proteins
// the line's symbol (token 3, GAF's column 3) names instead. Only lines whose term the ontology
// holds count, as in the annotation readers; an identifier names a protein as
// the reader of the file takes it. The survey
// changes nothing and runs only when the driver needs its figures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/name_variants.hpp"

class CNodes;
class COntology_RW;

struct AnnotationSurvey {
  bool done = false;  // false: the file is no regular file and was not read again
  long lines = 0;     // lines with a term the ontology holds (negative ones left out)
  long unknown = 0;   // distinct identifiers of those that name no protein
  std::vector<std::string> unknown_examples;  // the first three of them, in file order
  VariantTallies variants_a;                  // those of them that name a protein of A once changed
  VariantTallies variants_b;                  // the same for B
  // Symbols (first line of each identifier) naming a protein of A beside the
  // identifiers that name none, even once changed; then the same for B.
  VariantTally symbols_a;
  VariantTally symbols_b;
};

// Reads the annotation file at `path` again; with `isoforms`, an identifier
// NAME also names the proteins NAME-0 ... NAME-19, as in the reader of the
// fourth file argument (the association reader takes names as written). A
// path that is no regular file is not read: `done` stays false.
AnnotationSurvey survey_annotation_ids(const std::string& path, const CNodes& nodes_a,
                                       const CNodes& nodes_b, const COntology_RW& ontology,
                                       bool isoforms);
