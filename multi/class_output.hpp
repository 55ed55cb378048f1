// The result files of meridox-multi.
//
// Classes file: one class a line, its proteins as SPECIES:label tokens (by
// species in the manifest's order, then by label), a tab between tokens, then
// a tab and the class score with four decimals; largest classes first, then
// by descending score, then by the first token.
// Edges file: "I<TAB>J<TAB>N" for every two classes I <= J (numbered by their
// line in the classes file, from 1) between which N >= 2 species have an
// interaction; ascending by I, then J. A class with itself counts the
// interactions within it.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "multi/class_merging.hpp"
#include "multi/multi_input.hpp"

namespace meridox::multi {

// The classes in the order of the classes file, members sorted for it.
std::vector<ProteinClass> classes_in_file_order(const MultiInput& in,
                                                std::vector<ProteinClass> classes);

std::string classes_text(const MultiInput& in, const std::vector<ProteinClass>& classes);

// For every two classes I <= J (indices into `classes`) between which N >= 2
// species have an interaction: (I, J) -> N.
using ClassLinks = std::map<std::pair<int32_t, int32_t>, int32_t>;
ClassLinks conserved_class_links(const MultiInput& in, const std::vector<ProteinClass>& classes);
// The edges file's text of those links.
std::string conserved_edges_text(const ClassLinks& links);

// Writes the classes file and, unless `edges_path` is empty, the edges file;
// both replace earlier files together, or neither does (the run then ends
// with a message). A `classes_path` of "-" puts the classes on standard
// output, once the edges file is in place.
void write_results(const std::string& classes_path, const std::string& classes,
                   const std::string& edges_path, const std::string& edges);

}  // namespace meridox::multi
