/*
 * Collects the names and pairs that a reader's result is compared with, adding nothing from lines
 * after a malformed one.
 */
#include "fuzz/network_model.hpp"

#include "common/network_lines.hpp"
#include "fuzz/harness.hpp"
#include "network/name_index.hpp"

namespace fuzz {

NetworkModel model_network(std::string_view text, std::size_t max_name, bool self_interactions) {
  NetworkModel model;
  for (std::string_view text_line : lines_of(text)) {
    const meridox::NetworkLine line = meridox::split_network_line(text_line, max_name);
    if (!line.problem.empty()) model.malformed = true;
    if (model.malformed) break;
    if (!line.interaction) continue;
    for (std::string_view written : {line.name1, line.name2}) {
      const std::string name(written);
      // The first spelling stays in the map, so ".X" after "X" finds a different name under its
      // stored form.
      auto [at, added] = model.by_stored_form.try_emplace(std::string(CTrieTree::stored_tail(name)), name);
      if (!added && at->second != name) model.malformed = true;
    }
    std::string a(line.name1), b(line.name2);
    if (b < a) std::swap(a, b);
    // Both names are already recorded, so "A A" still adds a protein when its pair is left out.
    if (self_interactions || a != b) model.interactions.emplace(a, b);
  }
  return model;
}

}  // namespace fuzz
