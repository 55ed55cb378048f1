// COntology_RW: the Gene Ontology with its annotation counts.
//
// Filled only in the function mode, in this order: the term records and the
// GO-id index (read_go_ids), the parent and child links and the ancestor
// closure (read_relations), the protein counts (add_protein_associations).
// From then on it is only read by the similarity measures.
//
// Invariants after loading: for every id i below n_terms(), term(i).get_id()
// is i and the index maps its identifier to i; every ancestors list starts
// with the term itself and holds no id twice; p is a parent of t with kind k
// exactly when t is a child of p with kind k.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "network/id_list.hpp"
#include "network/name_index.hpp"
#include "ontology/go_term.hpp"

namespace meridox {
class TextInput;
}

// Namespace codes of the three GO namespaces.
constexpr int32_t kCellularComponent = 0;
constexpr int32_t kMolecularFunction = 1;
constexpr int32_t kBiologicalProcess = 2;

class COntology_RW {
 public:
  // Slots of the term table at the start; the table grows past them when needed.
  static constexpr std::size_t kInitialSlots = 50000;

  COntology_RW();
  COntology_RW(const COntology_RW&) = delete;
  COntology_RW& operator=(const COntology_RW&) = delete;

  // --- OBO reader ---------------------------------------------------------
  // First pass: one record per non-obsolete [Term] stanza, the GO-id index,
  // the three namespace roots. A file that cannot be opened ends the run, and
  // so does a stanza that would hide the rest of the file: a [Term] line not
  // followed by an id: line with a GO identifier, an identifier of two
  // stanzas, or a stanza header among a stanza's first three lines.
  void read_go_ids(const char* path);
  void read_go_ids(meridox::TextInput& in, const std::string& name);
  // Second pass: the is_a and relationship links, then the ancestor closure.
  void read_relations(const char* path);
  void read_relations(meridox::TextInput& in, const std::string& name);
  // 1 when the text starts with "GO:", else -1.
  static long validate_goid(std::string_view text);
  // Namespace code of a namespace name: 0, 1, 2, or -1 for any other text.
  static long get_ont_type(std::string_view text);

  // --- Annotation counts --------------------------------------------------
  // Counts the proteins of the association file at `path` for their terms and
  // namespaces; only names that `proteins` holds count. A file that cannot be
  // opened ends the run.
  void add_protein_associations(const char* path, const CTrieTree* proteins);
  void add_protein_associations(meridox::TextInput& in, const CTrieTree* proteins);
  // Counts `protein` for `term` and every ancestor of it.
  void add_association(long term, long protein);

  // --- Model ----------------------------------------------------------------
  // Stores a new term in the next slot; returns its id, or -1 (nothing
  // stored) when the identifier is already indexed.
  int32_t add_term(std::string_view goid, std::string_view name, long ont_type);
  // Completes the ancestors of `term` (parents first, depth-first pre-order).
  void induce_all_ancestors(long term);
  // Marks every term as not yet closed and closes them all, in id order.
  void induce_all();
  // A copy of the ancestors of `term`.
  IdList get_ancestors(long term) const { return terms_[term]->get_ancestors(); }
  // GO term id of an identifier, or a negative value when it is not stored.
  long Search(std::string_view goid) const { return goid_index_.Search(goid); }

  int32_t n_terms() const { return n_terms_; }
  CGOTerm_RW& term(long id) { return *terms_[id]; }
  const CGOTerm_RW& term(long id) const { return *terms_[id]; }
  int32_t ns_prot_count(long ns) const { return ns_prot_count_[ns]; }
  int32_t n_annotated_prots() const { return n_annotated_prots_; }
  int32_t root_cc() const { return root_cc_; }
  int32_t root_mf() const { return root_mf_; }
  int32_t root_bp() const { return root_bp_; }
  // The weights of an is_a link and of another relation in Wang's measure;
  // the term similarity in use (term_similarity.hpp) needs neither.
  double isa_weight() const { return isa_weight_; }
  double relationship_weight() const { return relationship_weight_; }
  // Name of the file the terms were read from (empty before reading).
  const std::string& source() const { return source_; }

  // --- Term similarity ------------------------------------------------------
  // The similarity of two terms that the protein comparison uses (relevance).
  double get_sem_sim(long t1, long t2) const { return semantic_similarity(t1, t2, 3); }
  // -1.0 for terms of different namespaces; otherwise the measure of `method`
  // (3: relevance; any other code gives -1.0).
  double semantic_similarity(long t1, long t2, long method) const;
  // Relevance similarity: 2 IC(a) (1 - p(a)) / (IC(t1) + IC(t2)) for the most
  // informative common ancestor a; 0 wherever that is no number.
  double semantic_similarity_relevance(long t1, long t2) const;
  // Information content -ln(num_prot / namespace count). The similarity
  // measures compute it from the counts themselves (information_of in
  // term_similarity.cpp); nothing in a run calls it.
  double term_information(long t) const;

  // --- Protein functional similarity ---------------------------------------
  // 0.0 when either list is empty; method 2 is the molecular function and
  // biological process combination.
  double function_similarity(IdList l1, IdList l2, long method) const;
  double function_similarity_schlicker(const IdList& l1, const IdList& l2) const;
  // The molecular_function and biological_process scores of two lists.
  std::array<double, 2> function_similarity_schlicker_vec(const IdList& l1,
                                                          const IdList& l2) const;
  // Score of two lists of terms of one namespace (best matches, both ways).
  double GOScore(const IdList& s1, const IdList& s2) const;

 private:
  // Links of the term whose stanza starts after the id line just read.
  void read_relation_lines(meridox::TextInput& in, int32_t term, std::string_view last);
  void induce(int32_t term);

  std::vector<std::unique_ptr<CGOTerm_RW>> terms_;  // slot i: the term with id i
  int32_t n_terms_ = 0;                             // number of stored terms
  std::array<int32_t, 3> ns_prot_count_{};          // annotated proteins per namespace
  int32_t n_annotated_prots_ = 0;                   // protein runs of the association file
  int32_t root_cc_ = -1;                            // id of GO:0005575, negative if absent
  int32_t root_mf_ = -1;                            // id of GO:0003674, negative if absent
  int32_t root_bp_ = -1;                            // id of GO:0008150, negative if absent
  IdList induced_;                                  // per term: 1 once its ancestors are complete
  CTrieTree goid_index_;                            // GO identifier -> GO term id
  double isa_weight_ = 0.8;                         // weight of an is_a link (unused here)
  double relationship_weight_ = 0.6;                // weight of other links (unused here)
  std::vector<int32_t> stamp_;                      // closure scratch: last term that listed an id
  std::vector<uint8_t> on_path_;                    // closure scratch: terms being closed
  bool cycle_reported_ = false;                     // a parent cycle was already reported
  std::string source_;                              // name of the file the terms came from
};

// Relevance similarity from the protein counts: n1, n2 of the two terms, c of
// their most informative common ancestor (kNoCommonAncestor when there is
// none), total1 and total2 of their namespaces. 0 wherever the measure gives
// no number. The parts below are what it is computed from; the batch
// computation of the merge uses the same parts, so both give the same bits.
constexpr int32_t kNoCommonAncestor = 300000;
double relevance_from_counts(int32_t n1, int32_t n2, int32_t c, int32_t total1, int32_t total2);
// Information content -ln(n / total).
double information_of(int32_t n, int32_t total);
// 2 (-ln p) (1 - p) with p = c / total: the weighted information of the ancestor.
double relevance_numerator(int32_t c, int32_t total);
// numerator / (ic1 + ic2), or 0 when that is no number.
inline double relevance_from_parts(double numerator, double ic1, double ic2) {
  const double v = numerator / (ic1 + ic2);
  return std::isfinite(v) ? v : 0.0;
}
// Whether the counts leave nothing to compare (the similarity is then 0).
inline bool relevance_is_zero(int32_t n1, int32_t n2, int32_t c) {
  return c >= kNoCommonAncestor || c == 0 || n1 == 0 || n2 == 0;
}
// Similarity of a term with itself: 1 - n / total (0 where no number).
double relevance_of_self(int32_t n, int32_t total);
// The combined score of the two namespace scores (a negative one counts as 0).
double combine_namespace_scores(double mf, double bp);
// Ends the run: the similarity v of t1 and t2 is above 1.
[[noreturn]] void report_similarity_above_one(const COntology_RW& ontology, long t1, long t2,
                                              double v);
