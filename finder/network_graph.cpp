#include "finder/network_graph.hpp"

#include <algorithm>

#include "common/network_lines.hpp"
#include "network/header_line.hpp"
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

std::pair<int32_t, int32_t> GraphBuilder::add_interaction(std::string_view name1,
                                                          std::string_view name2) {
  int32_t a = id_of(name1);
  int32_t b = id_of(name2);
  if (a != b) {
    edges_.emplace_back(a, b);
    edges_.emplace_back(b, a);
  }
  return {a, b};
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
  if (!meridox::NetworkLines::open(in, path, error)) return false;
  meridox::NetworkLines lines(in, path);
  GraphBuilder builder;
  // Line where each protein was first named: names that differ only by a
  // leading '.' are one protein to the aligner and would be written under one
  // label, so the second is refused.
  std::vector<long> first_lines;
  std::string_view name1, name2;
  while (lines.next(name1, name2)) {
    const auto [a, b] = builder.add_interaction(name1, name2);
    first_lines.resize(builder.size(), lines.line());
    for (const auto& [name, id] : {std::pair{name1, a}, std::pair{name2, b}}) {
      if (builder.name(id) == name) continue;
      error = lines.same_name_error(name, builder.name(id), first_lines[id]);
      return false;
    }
  }
  error = lines.error();
  if (!error.empty()) return false;
  warn_header_line(lines.lone_first_line(), path, nullptr);
  graph = builder.finish();
  return true;
}

}  // namespace finder
