#include "finder/network_graph.hpp"

#include <algorithm>

#include "common/text_input.hpp"
#include "network/interaction_network.hpp"
#include "network/name_index.hpp"

namespace finder {

int32_t GraphBuilder::id_of(std::string_view name) {
  // Names are told apart as the aligner's name index tells them apart (a
  // leading '.' is implied), and each protein keeps the name it first had.
  auto [it, added] = ids_.try_emplace(std::string(CTrieTree::stored_tail(name)),
                                      static_cast<int32_t>(names_.size()));
  if (added) names_.emplace_back(name);
  return it->second;
}

void GraphBuilder::add_interaction(std::string_view name1, std::string_view name2) {
  int32_t a = id_of(name1);
  int32_t b = id_of(name2);
  if (a == b) return;
  edges_.emplace_back(a, b);
  edges_.emplace_back(b, a);
}

Graph GraphBuilder::finish() {
  std::sort(edges_.begin(), edges_.end());
  edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
  Graph g;
  g.names_ = std::move(names_);
  g.offsets_.assign(g.names_.size() + 1, 0);
  g.adjacency_.reserve(edges_.size());
  for (const auto& [from, to] : edges_) {
    ++g.offsets_[from + 1];
    g.adjacency_.push_back(to);
  }
  for (std::size_t p = 0; p < g.names_.size(); ++p) g.offsets_[p + 1] += g.offsets_[p];
  *this = GraphBuilder();
  return g;
}

bool load_network(const std::string& path, Graph& graph, std::string& error) {
  meridox::TextInput in;
  if (!in.open(path)) {
    error = "cannot open network file " + path + ": " + in.error();
    return false;
  }
  GraphBuilder builder;
  // Line where each stored form of a name was first met, with the name as
  // written there: names that differ only by a leading '.' are one protein to
  // the aligner and would be written under one label.
  std::unordered_map<std::string, std::pair<std::string, long>> first_met;
  std::string_view line;
  while (in.next_line(line)) {
    meridox::Tokens tokens(line);
    std::string_view name1, name2;
    if (!tokens.next(name1) || !tokens.next(name2)) continue;
    for (std::string_view name : {name1, name2}) {
      const std::string where = path + ":" + std::to_string(in.line()) + ": ";
      if (name.find('\0') != std::string_view::npos) {
        error = where + "protein name holding a NUL byte";
        return false;
      }
      auto [at, added] = first_met.try_emplace(std::string(CTrieTree::stored_tail(name)),
                                               std::string(name), in.line());
      if (!added && at->second.first != name) {
        error = where + "protein name " + std::string(name) + " and the name " + at->second.first +
                " of line " + std::to_string(at->second.second) +
                " are one name to the aligner (a leading '.' is not told apart); rename one";
        return false;
      }
    }
    builder.add_interaction(name1, name2);
  }
  graph = builder.finish();
  return true;
}

}  // namespace finder
