/*
 * Gives each new label the next id; name index and node list must grow together, so that their
 * numbers agree.
 */
#include "network/protein_registry.hpp"

void CNode::SetupNode(std::string_view label, long id) {
  label_.assign(label);
  id_ = static_cast<int32_t>(id);
}

int32_t CNodes::Add(std::string_view label) {
  int32_t found = Search(label);
  if (found >= 0) return found;
  trie_.Add(label);
  nodes_.push_back(std::make_unique<CNode>());
  nodes_.back()->SetupNode(label, GetNumNodes() - 1);
  return GetNumNodes() - 1;
}
