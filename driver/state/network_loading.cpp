#include "driver/state/network_loading.hpp"

#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/example_list.hpp"
#include "common/network_lines.hpp"
#include "common/text_input.hpp"
#include "driver/state/run_state.hpp"

namespace {

// Registers every protein of a network in allnodes and records its allnodes id.
void register_in_allnodes(const CNodes& nodes, int32_t size, IdList& ids) {
  for (int32_t i = 0; i < size; ++i) ids.push_back(allnodes.Add(nodes.GetLabel(i)));
}

// Reads `graph` from its source; messages name the path as given.
void read_network(CGraph& graph, const NetworkSource& source) {
  if (source.read_from.empty()) {
    graph.Read(source.path.c_str(), 1);
    return;
  }
  meridox::TextInput in;
  std::string error;
  if (!meridox::NetworkLines::open(in, source.read_from, error)) meridox::fail(error);
  graph.Read(in, source.path, 1);
}

}  // namespace

void load_networks(const NetworkSource& a, const NetworkSource& b) {
  read_network(A, a);
  read_network(B, b);
  nodesA = A.get_cnodes();
  nodesB = B.get_cnodes();
  sizeA = A.get_num_nodes();
  sizeB = B.get_num_nodes();
}

void register_all_proteins() {
  register_in_allnodes(*nodesA, sizeA, gg1);
  const int32_t from_a = allnodes.GetNumNodes();
  register_in_allnodes(*nodesB, sizeB, gg2);
  // A label of both networks has one id in allnodes; the score file cannot
  // tell its two proteins apart either.
  std::vector<std::string> shared;
  for (int32_t j = 0; j < sizeB; ++j)
    if (gg2[j] < from_a) shared.emplace_back(nodesB->GetLabel(j));
  if (shared.empty()) return;
  const long total = static_cast<long>(shared.size());
  if (shared.size() > 3) shared.resize(3);
  meridox::warn(std::to_string(total) + " protein names are in both networks (" +
                meridox::example_list(shared, total) +
                "): their scores may be filed under the wrong pair or dropped; give one "
                "network's names a prefix");
}
