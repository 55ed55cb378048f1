// The interaction network as the community finder sees it: proteins with
// their names and, for each protein, the ascending list of the other proteins
// it interacts with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace finder {

class Graph {
 public:
  // Number of proteins.
  int32_t size() const { return static_cast<int32_t>(names_.size()); }
  // Name of protein `p`, exactly as written in the network file.
  const std::string& name(int32_t p) const { return names_[p]; }
  // The proteins that `p` interacts with, ascending, without `p` itself.
  const int32_t* neighbours_begin(int32_t p) const { return adjacency_.data() + offsets_[p]; }
  const int32_t* neighbours_end(int32_t p) const { return adjacency_.data() + offsets_[p + 1]; }
  int32_t degree(int32_t p) const { return static_cast<int32_t>(offsets_[p + 1] - offsets_[p]); }
  // Number of distinct interactions between two different proteins.
  std::size_t interaction_count() const { return adjacency_.size() / 2; }

 private:
  friend class GraphBuilder;
  std::vector<std::string> names_;   // protein id -> name, in order of first appearance
  std::vector<std::size_t> offsets_; // neighbours of p: adjacency_[offsets_[p], offsets_[p+1])
  std::vector<int32_t> adjacency_;   // all neighbour lists, one after the other
};

// Collects interactions by name and turns them into a Graph.
class GraphBuilder {
 public:
  // Registers both proteins (first name first) and records their interaction;
  // a protein named twice is registered but forms no interaction. Returns the
  // two proteins' ids.
  std::pair<int32_t, int32_t> add_interaction(std::string_view name1, std::string_view name2);
  // Proteins registered so far, and the name each was registered under.
  int32_t size() const { return static_cast<int32_t>(names_.size()); }
  const std::string& name(int32_t p) const { return names_[p]; }
  // The graph of everything added; the builder is left empty.
  Graph finish();

 private:
  int32_t id_of(std::string_view name);

  std::vector<std::string> names_;                   // protein id -> name
  std::unordered_map<std::string, int32_t> ids_;     // name -> protein id
  std::vector<std::pair<int32_t, int32_t>> edges_;   // both directions of every interaction
};

// Reads a network file by the project's network lines
// (common/network_lines.hpp): names of any length, lines read whole, however
// long; self-interactions are left out. Two names that differ only by a
// leading '.' are refused. On failure returns false and sets `error` to a
// message naming the file (and line).
bool load_network(const std::string& path, Graph& graph, std::string& error);

}  // namespace finder
