// CGOTerm and CGOTerm_RW: one Gene Ontology term with its links, and the
// annotation data that the ontology adds to it.
//
// Every list is a set kept in insertion order: an id stands at most once, at
// the position where it was first added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "network/id_list.hpp"

class CGOTerm {
 public:
  // Longest GO identifier a term holds, and longest name.
  static constexpr std::size_t kMaxGoid = 14;
  static constexpr std::size_t kMaxName = 1023;

  CGOTerm() = default;

  // Sets the identity of the term (the texts cut to their limits) and starts
  // its ancestors with the term itself.
  void init_goterm(long id, std::string_view goid, std::string_view name, long ont_type);
  // Adds a direct parent (kind 0 is_a, 1 any relationship) unless it is there;
  // the kind of the first link to a parent stays.
  void add_parent(long parent, long relation);
  // The same for a direct child.
  void add_child(long child, long relation);
  // Appends an ancestor unless it is there.
  void add_ancestor(long term);

  int32_t get_id() const { return id_; }
  int32_t get_ont_type() const { return ont_type_; }
  const std::string& get_goid() const { return goid_; }
  const std::string& get_name() const { return name_; }
  // Entry i of the parents or of the ancestors. The readers and the
  // similarities walk the lists whole through parents() and ancestors().
  int32_t get_parent(long i) const { return parents_[i]; }
  int32_t get_num_parents() const { return static_cast<int32_t>(parents_.size()); }
  int32_t get_ancestor(long i) const { return ancestors_[i]; }
  int32_t get_num_ancestor() const { return static_cast<int32_t>(ancestors_.size()); }
  // A copy of the ancestors (the term itself first).
  IdList get_ancestors() const { return ancestors_; }

  // The lists themselves, read-only.
  const IdList& parents() const { return parents_; }
  const IdList& ancestors() const { return ancestors_; }
  const IdList& children() const { return children_; }
  const IdList& parent_relations() const { return parent_relations_; }
  const IdList& child_relations() const { return child_relations_; }

 private:
  friend class COntology_RW;  // the closure fills ancestors_ in one pass

  int32_t id_ = -1;          // the term's GO term id (its slot in the ontology)
  int32_t ont_type_ = -1;    // namespace: 0 cellular_component, 1 molecular_function,
                             // 2 biological_process, -1 other
  std::string goid_;         // GO identifier as the file writes it, e.g. GO:0008150
  std::string name_;         // term name without its line end
  IdList parents_;           // direct parents, in order of their links
  IdList ancestors_;         // the term, then every term above it (depth-first order)
  IdList children_;          // direct children, in order of their links
  IdList parent_relations_;  // kind of each parent link (parallel to parents_)
  IdList child_relations_;   // kind of each child link (parallel to children_)
};

class CGOTerm_RW : public CGOTerm {
 public:
  CGOTerm_RW() = default;

  // Counts `protein` for this term unless it is counted already.
  void add_annotation(long protein);
  int32_t get_num_prot() const { return num_prot_; }
  // Proteins counted for the term, in order of first annotation.
  const IdList& annotated_prots() const { return annotated_prots_; }
  const std::vector<double>& ancestor_scores() const { return ancestor_scores_; }
  double semantic_value() const { return semantic_value_; }

 private:
  // Above this many proteins the membership test uses a hash set.
  static constexpr std::size_t kScanLimit = 16;

  int32_t num_prot_ = 0;                  // length of annotated_prots_
  IdList annotated_prots_;                // proteins annotated here or below, each once
  std::vector<double> ancestor_scores_;   // reserved for a per-ancestor measure; stays empty
  double semantic_value_ = 0.0;           // reserved for the sum of those; stays 0
  std::unique_ptr<std::unordered_set<int32_t>> prot_set_;  // members, once the list is long
};
