// meridox's network reader (also meridox-eval's and meridox-refine's): the
// proteins and interactions it keeps are exactly those of the lines that the
// shared line rules (common/network_lines.hpp) read as interactions, and it
// refuses exactly the lines those rules refuse and the names it cannot keep
// apart.
#include <set>

#include "fuzz/harness.hpp"
#include "fuzz/network_model.hpp"
#include "network/interaction_network.hpp"
#include "network/name_index.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!fuzz::plain_input(data, size)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // What the file says, line by line.
  const fuzz::NetworkModel model = fuzz::model_network(text, CGraph::kMaxName, true);
  const auto& [malformed, by_stored_form, interactions] = model;

  std::FILE* f = fuzz::stream_of(data, size);
  CGraph graph;
  bool rejected = false;
  try {
    meridox::TextInput in;
    in.attach(f, "network");
    graph.Read(in, "network", 1);
  } catch (const fuzz::Rejected&) {
    rejected = true;
  }
  std::fclose(f);
  fuzz::check(rejected == malformed, rejected ? "a well-formed network was refused"
                                              : "a malformed network was read");
  if (rejected) return 0;

  const CNodes& nodes = *graph.get_cnodes();
  fuzz::check(static_cast<std::size_t>(nodes.GetNumNodes()) == by_stored_form.size(),
              "protein count differs from the names of the file");
  std::set<std::pair<std::string, std::string>> read;
  for (int32_t i = 0; i < nodes.GetNumNodes(); ++i) {
    const std::string label = nodes.GetLabel(i);
    auto at = by_stored_form.find(std::string(CTrieTree::stored_tail(label)));
    fuzz::check(at != by_stored_form.end() && at->second == label,
                "a protein's label is no name of the file (cut or changed)");
    fuzz::check(nodes.Search(label) == i, "a label does not map back to its id");
    const IdList& list = graph.neighbours(i);
    for (std::size_t k = 0; k < list.size(); ++k) {
      fuzz::check(k == 0 || list[k - 1] < list[k], "a neighbour list is not ascending");
      fuzz::check(graph.IsNeighbour(list[k], i) >= 0, "the interactions are not symmetric");
      std::string a = label, b = nodes.GetLabel(list[k]);
      if (b < a) std::swap(a, b);
      read.emplace(a, b);
    }
  }
  fuzz::check(read == interactions, "the interactions differ from the lines of the file");
  return 0;
}
