// The community finder's network reader: the same proteins and interactions
// as the lines that the shared line rules (common/network_lines.hpp) read as
// interactions give (self-interactions left out); the lines those rules
// refuse and names it cannot keep apart ("X" beside ".X") are refused.
#include <set>

#include "common/network_lines.hpp"
#include "finder/network_graph.hpp"
#include "fuzz/harness.hpp"
#include "fuzz/network_model.hpp"
#include "network/name_index.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!fuzz::plain_input(data, size)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const fuzz::NetworkModel model = fuzz::model_network(text, meridox::kAnyNameLength, false);
  const auto& [malformed, by_stored_form, interactions] = model;

  finder::Graph graph;
  std::string error;
  const bool read = finder::load_network(fuzz::scratch_file(data, size), graph, error);
  fuzz::check(read != malformed, read ? "a malformed network was read"
                                      : "a well-formed network was refused: " + error);
  if (!read) return 0;

  fuzz::check(static_cast<std::size_t>(graph.size()) == by_stored_form.size(),
              "protein count differs from the names of the file");
  std::set<std::pair<std::string, std::string>> found;
  for (int32_t p = 0; p < graph.size(); ++p) {
    const std::string& name = graph.name(p);
    auto at = by_stored_form.find(std::string(CTrieTree::stored_tail(name)));
    fuzz::check(at != by_stored_form.end() && at->second == name,
                "a protein's name is no name of the file (cut or changed)");
    for (const int32_t* q = graph.neighbours_begin(p); q != graph.neighbours_end(p); ++q) {
      fuzz::check(*q != p, "a protein is its own neighbour");
      fuzz::check(q == graph.neighbours_begin(p) || q[-1] < *q, "neighbours not ascending");
      std::string a = name, b = graph.name(*q);
      if (b < a) std::swap(a, b);
      found.emplace(a, b);
    }
  }
  fuzz::check(found == interactions, "the interactions differ from the lines of the file");
  fuzz::check(graph.interaction_count() == interactions.size(), "interaction count is wrong");
  return 0;
}
