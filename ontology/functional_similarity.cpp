// Functional similarity of two proteins from their GO lists, one pair at a
// time. The merge of the whole score matrix shares this work between pairs
// (scoring/function_merge.cpp) and gives the same values.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "ontology/best_match.hpp"
#include "ontology/ontology_rw.hpp"

double combine_namespace_scores(double mf, double bp) {
  // A namespace without any usable comparison (score -1) contributes nothing.
  if (mf < 0) mf = 0.0;
  if (bp < 0) bp = 0.0;
  return std::sqrt(mf * mf + bp * bp) / 1.4142135623730951;
}

double COntology_RW::function_similarity(IdList l1, IdList l2, long method) const {
  if (l1.empty() || l2.empty()) return 0.0;
  if (method != 2) return 0.0;
  return function_similarity_schlicker(l1, l2);
}

double COntology_RW::function_similarity_schlicker(const IdList& l1, const IdList& l2) const {
  std::array<double, 2> v = function_similarity_schlicker_vec(l1, l2);
  return combine_namespace_scores(v[0], v[1]);
}

std::array<double, 2> COntology_RW::function_similarity_schlicker_vec(const IdList& l1,
                                                                      const IdList& l2) const {
  std::array<IdList, 3> s1, s2;
  for (int32_t t : l1) {
    const int32_t ns = terms_[t]->get_ont_type();
    if (ns >= 0 && ns < 3) s1[ns].push_back(t);
  }
  for (int32_t t : l2) {
    const int32_t ns = terms_[t]->get_ont_type();
    if (ns >= 0 && ns < 3) s2[ns].push_back(t);
  }
  const double mf = GOScore(s1[kMolecularFunction], s2[kMolecularFunction]);
  const double bp = GOScore(s1[kBiologicalProcess], s2[kBiologicalProcess]);
  return {mf, bp};
}

namespace {

const char* namespace_name(int32_t ns) {
  switch (ns) {
    case kCellularComponent: return "cellular_component";
    case kMolecularFunction: return "molecular_function";
    case kBiologicalProcess: return "biological_process";
    default: return "no namespace";
  }
}

// Up to `most` links "CHILD (namespace) to PARENT (namespace)" whose two terms
// lie in different namespaces: they carry a term's proteins into another
// namespace, whose counts then no longer hold them. Links into an ancestor of
// t1 or t2 come first.
std::vector<std::string> cross_namespace_links(const COntology_RW& ontology, long t1, long t2,
                                               std::size_t most) {
  std::vector<char> above(ontology.n_terms(), 0);
  for (long t : {t1, t2})
    for (int32_t a : ontology.term(t).ancestors()) above[a] = 1;
  std::vector<std::string> near, far;
  for (int32_t c = 0; c < ontology.n_terms(); ++c) {
    const CGOTerm_RW& child = ontology.term(c);
    for (int32_t p : child.parents()) {
      const CGOTerm_RW& parent = ontology.term(p);
      if (parent.get_ont_type() == child.get_ont_type()) continue;
      (above[p] ? near : far)
          .push_back(child.get_goid() + " (" + namespace_name(child.get_ont_type()) + ") to " +
                     parent.get_goid() + " (" + namespace_name(parent.get_ont_type()) + ")");
    }
  }
  near.insert(near.end(), far.begin(), far.end());
  if (near.size() > most) near.resize(most);
  return near;
}

}  // namespace

void report_similarity_above_one(const COntology_RW& ontology, long t1, long t2, double v) {
  char value[64];
  std::snprintf(value, sizeof value, "%.17g", v);
  std::string message = "similarity " + std::string(value) + " of " +
                        ontology.term(t1).get_goid() + " and " + ontology.term(t2).get_goid() +
                        " is above 1: the term counts of the association file are inconsistent "
                        "(a term carries more proteins than its namespace)";
  const std::vector<std::string> links = cross_namespace_links(ontology, t1, t2, 3);
  if (!links.empty()) {
    message += "; the likely cause is the ontology " +
               (ontology.source().empty() ? std::string("file") : ontology.source()) +
               ", which links terms across namespaces:";
    for (std::size_t k = 0; k < links.size(); ++k) message += (k == 0 ? " " : ", ") + links[k];
  }
  meridox::fail(message);
}

double COntology_RW::GOScore(const IdList& s1, const IdList& s2) const {
  // A similarity above 1 in the first direction ends the run; the second
  // direction does not look, and reports a mean above 1 as "maxCol".
  return best_match_average(
      s1.size(),
      [&](std::size_t k) {
        const int32_t t1 = s1[k];
        double best = -1.0;
        for (int32_t t2 : s2) {
          const double v = get_sem_sim(t1, t2);
          if (v > 1) report_similarity_above_one(*this, t1, t2, v);
          if (v > best) best = v;
        }
        return best;
      },
      s2.size(),
      [&](std::size_t k) {
        const int32_t t2 = s2[k];
        double best = -1.0;
        for (int32_t t1 : s1) {
          const double v = get_sem_sim(t2, t1);
          if (v > best) best = v;
        }
        return best;
      },
      [](double second) { std::printf("maxCol %f\n", second); });
}
