#include "state/network_loading.hpp"

#include "state/run_state.hpp"

namespace {

// Registers every protein of a network in allnodes and records its allnodes id.
void register_in_allnodes(const CNodes& nodes, int32_t size, IdList& ids) {
  for (int32_t i = 0; i < size; ++i) ids.push_back(allnodes.Add(nodes.GetLabel(i)));
}

}  // namespace

void load_networks(const char* pathA, const char* pathB) {
  A.Read(pathA, 1);
  B.Read(pathB, 1);
  nodesA = A.get_cnodes();
  nodesB = B.get_cnodes();
  sizeA = A.get_num_nodes();
  sizeB = B.get_num_nodes();
}

void register_all_proteins() {
  register_in_allnodes(*nodesA, sizeA, gg1);
  register_in_allnodes(*nodesB, sizeB, gg2);
}
