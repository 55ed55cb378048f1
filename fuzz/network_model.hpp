// What a network file says by the shared line rules (common/network_lines.hpp):
// the model the network readers' targets check a reader against.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

struct NetworkModel {
  // A line the rules refuse, or two names a name index cannot keep apart
  // ("X" beside ".X"): the reader must refuse the file.
  bool malformed = false;
  // The names of the interaction lines up to the first refused one, by their
  // stored form (network/name_index.hpp): stored form -> name as written.
  std::map<std::string, std::string> by_stored_form;
  // The interactions, each as (smaller name, larger name).
  std::set<std::pair<std::string, std::string>> interactions;
};

// Reads `text` line by line; names longer than `max_name` are refused, and a
// line naming one protein twice is an interaction only with `self_interactions`.
NetworkModel model_network(std::string_view text, std::size_t max_name, bool self_interactions);

}  // namespace fuzz
