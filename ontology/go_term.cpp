/*
 * Fills one term's identity, links and protein list. Links and ancestors are searched linearly on
 * every add, while the protein list moves to a hash set as it grows. Initialisation clears no
 * list, so it must precede other ancestors for the term to stand first.
 */
#include "ontology/go_term.hpp"

#include <algorithm>

namespace {

bool contains(const IdList& list, long value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void CGOTerm::init_goterm(long id, std::string_view goid, std::string_view name, long ont_type) {
  id_ = static_cast<int32_t>(id);
  goid_.assign(goid.substr(0, kMaxGoid));
  name_.assign(name.substr(0, kMaxName));
  ont_type_ = static_cast<int32_t>(ont_type);
  add_ancestor(id);
}

void CGOTerm::add_parent(long parent, long relation) {
  // Leaving before both appends keeps the relation list parallel to the parents.
  if (contains(parents_, parent)) return;
  parents_.push_back(static_cast<int32_t>(parent));
  parent_relations_.push_back(static_cast<int32_t>(relation));
}

void CGOTerm::add_child(long child, long relation) {
  if (contains(children_, child)) return;
  children_.push_back(static_cast<int32_t>(child));
  child_relations_.push_back(static_cast<int32_t>(relation));
}

void CGOTerm::add_ancestor(long term) {
  if (!contains(ancestors_, term)) ancestors_.push_back(static_cast<int32_t>(term));
}

void CGOTerm_RW::add_annotation(long protein) {
  const auto p = static_cast<int32_t>(protein);
  // Repeats in a row end here without a search.
  if (!annotated_prots_.empty() && annotated_prots_.back() == p) return;
  if (prot_set_) {
    if (!prot_set_->insert(p).second) return;
  } else {
    if (std::find(annotated_prots_.rbegin(), annotated_prots_.rend(), p) !=
        annotated_prots_.rend()) {
      return;
    }
    // The 17th distinct protein builds the set from the 16 listed; it is inserted separately
    // because it joins the list only below.
    if (annotated_prots_.size() >= kScanLimit) {
      prot_set_ = std::make_unique<std::unordered_set<int32_t>>(annotated_prots_.begin(),
                                                                annotated_prots_.end());
      prot_set_->insert(p);
    }
  }
  annotated_prots_.push_back(p);
  ++num_prot_;
}
