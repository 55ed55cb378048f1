// The annotation-file reader and the GO list merges of the proteins.
//
// Reads the annotation file (an open stream), the name index of the registry
// it is called on (allnodes) and Ont's ancestor lists; writes the proteins'
// GO lists.
#include <algorithm>
#include <string>

#include "common/text_input.hpp"
#include "network/protein_registry.hpp"
#include "ontology/annotation_line.hpp"
#include "ontology/ontology_rw.hpp"

void CNode::add_goid(long term) {
  if (std::find(goids_.begin(), goids_.end(), term) == goids_.end()) {
    goids_.push_back(static_cast<int32_t>(term));
  }
}

void CNode::replace_goid(long term, long position) {
  goids_[position] = static_cast<int32_t>(term);
}

void CNode::add_goid1(long term, const COntology_RW* ontology) {
  for (int32_t a : ontology->term(term).ancestors()) {
    auto at = std::find(goids_.begin(), goids_.end(), a);
    if (at != goids_.end()) {
      replace_goid(term, at - goids_.begin());
      return;
    }
  }
  add_goid(term);
}

void CNode::add_goid2(long term, const COntology_RW* ontology) {
  for (int32_t a : ontology->term(term).ancestors()) add_goid(a);
  add_goid(term);
}

void CNodes::merge_goid(long id, long term, const COntology_RW* ontology) {
  if (annotation_mode_ == 0) {
    nodes_[id]->add_goid1(term, ontology);
  } else {
    nodes_[id]->add_goid2(term, ontology);
  }
}

void CNodes::add_gene_associations_isoform(std::FILE* stream, const COntology_RW* ontology) {
  meridox::TextInput in;
  in.attach(stream);
  add_gene_associations_isoform(in, ontology);
}

void CNodes::add_gene_associations_isoform(meridox::TextInput& in, const COntology_RW* ontology) {
  std::string name;
  std::string_view line;
  while (in.next_line(line)) {
    AnnotationLine entry = parse_annotation_line(line, *ontology);
    refuse_nul_in_name(entry, in);
    if (entry.term < 0) continue;
    for_each_annotated_name(entry.protein, name, [&](std::string_view protein) {
      const int32_t id = Search(protein);
      if (id >= 0) merge_goid(id, entry.term, ontology);
      return false;
    });
  }
}
