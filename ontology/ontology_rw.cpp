#include "ontology/ontology_rw.hpp"

#include "common/diagnostics.hpp"

COntology_RW::COntology_RW() { terms_.reserve(kInitialSlots); }

int32_t COntology_RW::add_term(std::string_view goid, std::string_view name, long ont_type) {
  goid_index_.Add(goid);
  if (goid_index_.Size() == n_terms_) return -1;
  auto record = std::make_unique<CGOTerm_RW>();
  record->init_goterm(n_terms_, goid, name, ont_type);
  terms_.push_back(std::move(record));
  return n_terms_++;
}

void COntology_RW::add_association(long term, long protein) {
  for (int32_t a : terms_[term]->ancestors()) terms_[a]->add_annotation(protein);
}

void COntology_RW::induce_all() {
  induced_.assign(n_terms_, 0);
  stamp_.assign(n_terms_, -1);
  on_path_.assign(n_terms_, 0);
  for (int32_t t = 0; t < n_terms_; ++t) induce_all_ancestors(t);
}

void COntology_RW::induce_all_ancestors(long term) {
  if (static_cast<long>(induced_.size()) < n_terms_) induced_.resize(n_terms_, 0);
  if (static_cast<long>(stamp_.size()) < n_terms_) stamp_.resize(n_terms_, -1);
  if (static_cast<long>(on_path_.size()) < n_terms_) on_path_.resize(n_terms_, 0);
  induce(static_cast<int32_t>(term));
}

// Closes every parent first, then lists the term, each parent and that
// parent's ancestors in parent order, keeping each id at its first position:
// the same list as adding each parent and its closed ancestors in turn. A
// parent still on the current path (a cycle of links) is listed with the
// ancestors it has so far instead of being entered again.
void COntology_RW::induce(int32_t t) {
  if (induced_[t] == 1) return;
  CGOTerm_RW& record = *terms_[t];
  on_path_[t] = 1;
  for (int32_t p : record.parents()) {
    if (on_path_[p]) {
      if (!cycle_reported_) {
        meridox::warn("the parent links of " + terms_[p]->get_goid() +
                      " form a cycle; its ancestors are taken as far as the cycle");
        cycle_reported_ = true;
      }
      continue;
    }
    induce(p);
  }
  on_path_[t] = 0;

  IdList& list = record.ancestors_;
  for (int32_t a : list) stamp_[a] = t;
  auto append = [&](int32_t a) {
    if (stamp_[a] != t) {
      stamp_[a] = t;
      list.push_back(a);
    }
  };
  append(t);
  for (int32_t p : record.parents()) {
    append(p);
    for (int32_t a : terms_[p]->ancestors()) append(a);
  }
  induced_[t] = 1;
}
