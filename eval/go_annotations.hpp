// GO term sets of the proteins of two networks, read from a protein-to-GO
// annotation file in the format of meridox's fourth argument.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/protein_registry.hpp"

namespace meridox::eval {

struct GoAnnotations {
  std::vector<std::vector<int32_t>> terms_a;  // entry i: ascending term numbers of protein i of A
  std::vector<std::vector<int32_t>> terms_b;  // the same for network B
  int32_t distinct_terms = 0;                 // term numbers run from 0 to this - 1
  std::vector<std::string> term_ids;          // entry t: the identifier of term number t
  std::string error;                          // empty on success
};

// Reads the annotation file as meridox does, its lines split by
// split_annotation_line (ontology/annotation_line.hpp): a line's protein name
// is its second token; its GO identifier is the fourth token when that holds
// "GO:", else the fifth when that does; a fourth token holding "NOT" marks a
// negative annotation, which is skipped; a protein name holding a NUL byte
// stops the reading with an error naming file and line. The term goes to the protein of that name and
// to its isoforms NAME-0 ... NAME-19, in whichever network holds them. Lines
// naming no protein of either network are skipped: annotation files cover
// whole proteomes. Terms are compared by identifier; there is no ontology
// here, so a term and its ancestors count as different terms.
GoAnnotations read_go_annotations(const std::string& path, const CNodes& nodes_a,
                                  const CNodes& nodes_b);

}  // namespace meridox::eval
