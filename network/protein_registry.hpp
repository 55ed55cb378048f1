// CNode and CNodes: the protein registry.
//
// A registry gives every distinct label one dense protein id, 0, 1, 2 ... in
// order of first registration. Invariants: for every protein, its position in
// the registry, its id and the id of its label in the name index are the same
// number; the label kept for an id is the first one registered under that key
// (a label and the same label with a leading '.' are one key).
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/id_list.hpp"
#include "network/name_index.hpp"

class COntology_RW;
namespace meridox {
class TextInput;
}

class CNode {
 public:
  CNode() = default;
  // Sets the protein's label and id.
  void SetupNode(std::string_view label, long id);
  // The protein's label.
  const char* GetLabel() const { return label_.c_str(); }
  // The protein id.
  int32_t GetId() const { return id_; }
  // A copy of the GO term id list.
  IdList get_goids() const { return goids_; }
  // The GO term id list itself, for the annotation stage.
  IdList& goids() { return goids_; }
  const IdList& goids() const { return goids_; }

  // GO list merges (the ontology gives each term's ancestors):
  // Appends `term` unless the list holds it.
  void add_goid(long term);
  // Puts `term` at `position` in place of the entry there.
  void replace_goid(long term, long position);
  // Keeps specific terms: the term takes the place of the first listed term
  // that is itself or an ancestor of it (ancestors in their order), else it is
  // appended.
  void add_goid1(long term, const COntology_RW* ontology);
  // Adds every ancestor of the term (itself first), each once.
  void add_goid2(long term, const COntology_RW* ontology);

 private:
  std::string label_;  // the protein's name
  int32_t id_ = -1;    // protein id: the protein's position in its registry
  IdList goids_;       // GO term ids annotated to the protein, in merge order
};

class CNodes {
 public:
  CNodes() = default;
  CNodes(const CNodes&) = delete;
  CNodes& operator=(const CNodes&) = delete;

  // Id of the label, registering it first when it is new.
  int32_t Add(std::string_view label);
  // Id of the label, or a negative value when it is not registered.
  int32_t Search(std::string_view label) const { return trie_.Search(label); }
  // Label of protein `id` (0 <= id < GetNumNodes()); valid while the registry lives.
  const char* GetLabel(long id) const { return nodes_[id]->GetLabel(); }
  int32_t GetNumNodes() const { return static_cast<int32_t>(nodes_.size()); }
  CTrieTree* get_trie() { return &trie_; }
  const CTrieTree* get_trie() const { return &trie_; }
  // A copy of the GO term id list of protein `id`.
  IdList get_goids_from_node(long id) const { return nodes_[id]->get_goids(); }
  // The protein `id` itself.
  CNode& node(long id) { return *nodes_[id]; }
  const CNode& node(long id) const { return *nodes_[id]; }
  // How GO terms are merged into a protein's list: 0 every registry of the run.
  int32_t annotation_mode() const { return annotation_mode_; }

  // Reads an annotation file (opened by the caller) and merges each line's
  // term into the GO lists of the protein it names and of its isoforms
  // NAME-0 ... NAME-19, whichever of these names are registered.
  void add_gene_associations_isoform(std::FILE* stream, const COntology_RW* ontology);
  void add_gene_associations_isoform(meridox::TextInput& in, const COntology_RW* ontology);
  // Merges `term` into the list of protein `id` by the annotation mode.
  void merge_goid(long id, long term, const COntology_RW* ontology);

 private:
  std::vector<std::unique_ptr<CNode>> nodes_;  // protein i at entry i
  CTrieTree trie_;                             // label -> protein id
  int32_t annotation_mode_ = 0;                // 0: add_goid1, 1: add_goid2
};
