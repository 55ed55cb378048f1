// The association-file reader: protein counts of the terms and namespaces.
//
// Reads the association file and the name index of allnodes; writes Ont's
// annotated proteins per term, ns_prot_count and n_annotated_prots.
#include <string>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "ontology/annotation_line.hpp"
#include "ontology/ontology_rw.hpp"

void COntology_RW::add_protein_associations(const char* path, const CTrieTree* proteins) {
  meridox::TextInput in;
  if (!in.open(path)) meridox::fail_to_open(path, in.error());
  add_protein_associations(in, proteins);
}

void COntology_RW::add_protein_associations(meridox::TextInput& in, const CTrieTree* proteins) {
  n_annotated_prots_ = 0;
  std::string previous;               // protein name of the previous accepted line
  std::array<bool, 3> seen{};         // namespaces counted for the current run of lines
  std::string_view line;
  while (in.next_line(line)) {
    AnnotationLine entry = parse_annotation_line(line, *this);
    refuse_nul_in_name(entry, in);
    if (entry.term < 0) continue;
    int32_t protein = proteins->Search(entry.protein);
    if (protein < 0) continue;
    const int32_t ns = terms_[entry.term]->get_ont_type();
    if (entry.protein != previous) {
      previous.assign(entry.protein);
      seen = {};
      ++n_annotated_prots_;
    }
    // A term outside the three namespaces is propagated but counted in none.
    if (ns >= 0 && ns < 3 && !seen[ns]) {
      ++ns_prot_count_[ns];
      seen[ns] = true;
    }
    add_association(entry.term, protein);
  }
}
