// Relevance similarity of two GO terms from the annotation counts of Ont.
//
// Where the measure gives no number (a namespace without annotated proteins,
// two terms that each carry every protein, terms without a common ancestor)
// the similarity is 0.
#include <cmath>

#include "ontology/ontology_rw.hpp"

namespace {

double number_or_zero(double value) { return std::isfinite(value) ? value : 0.0; }

}  // namespace

double information_of(int32_t n, int32_t total) {
  return -std::log(static_cast<double>(n) / static_cast<double>(total));
}

double relevance_numerator(int32_t c, int32_t total) {
  const double p = static_cast<double>(c) / static_cast<double>(total);
  return 2 * (-std::log(p)) * (1 - p);
}

double relevance_of_self(int32_t n, int32_t total) {
  return number_or_zero(1 - static_cast<double>(n) / static_cast<double>(total));
}

double relevance_from_counts(int32_t n1, int32_t n2, int32_t c, int32_t total1, int32_t total2) {
  if (relevance_is_zero(n1, n2, c)) return 0.0;
  return relevance_from_parts(relevance_numerator(c, total1), information_of(n1, total1),
                              information_of(n2, total2));
}

double COntology_RW::term_information(long t) const {
  const CGOTerm_RW& term = *terms_[t];
  const int32_t ns = term.get_ont_type();
  if (ns < 0 || ns > 2) return 0.0;
  return information_of(term.get_num_prot(), ns_prot_count_[ns]);
}

double COntology_RW::semantic_similarity(long t1, long t2, long method) const {
  if (terms_[t1]->get_ont_type() != terms_[t2]->get_ont_type()) return -1.0;
  if (method != 3) return -1.0;
  return semantic_similarity_relevance(t1, t2);
}

double COntology_RW::semantic_similarity_relevance(long t1, long t2) const {
  const CGOTerm_RW& a = *terms_[t1];
  const CGOTerm_RW& b = *terms_[t2];
  const int32_t ns1 = a.get_ont_type();
  const int32_t ns2 = b.get_ont_type();
  // A term outside the three namespaces has no namespace count to compare by.
  if (ns1 < 0 || ns1 > 2 || ns2 < 0 || ns2 > 2) return 0.0;
  if (t1 == t2) return relevance_of_self(a.get_num_prot(), ns_prot_count_[ns1]);
  int32_t c = kNoCommonAncestor;
  for (int32_t x : a.ancestors()) {
    for (int32_t y : b.ancestors()) {
      if (x == y && terms_[x]->get_num_prot() >= 0 && terms_[x]->get_num_prot() < c) {
        c = terms_[x]->get_num_prot();
      }
    }
  }
  return relevance_from_counts(a.get_num_prot(), b.get_num_prot(), c, ns_prot_count_[ns1],
                               ns_prot_count_[ns2]);
}
