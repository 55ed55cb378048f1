// CGraph: one protein-protein interaction network.
//
// Invariants after reading: one neighbour list per registered protein; each
// list ascending and without duplicates; the relation is symmetric (j is in
// the list of i exactly when i is in the list of j); a self-interaction of i
// is held once, as i in the list of i.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text_input.hpp"
#include "network/id_list.hpp"
#include "network/protein_registry.hpp"

class CGraph {
 public:
  // Longest protein name a network file may hold.
  static constexpr std::size_t kMaxName = 99;

  CGraph() = default;
  CGraph(const CGraph&) = delete;
  CGraph& operator=(const CGraph&) = delete;

  // Reads the network file at `path` (format 1: two names a line). A file that
  // cannot be opened or a name longer than kMaxName ends the run with a message.
  void Read(const char* path, long format);
  // Reads the network from an open input; `name` is used in messages.
  void Read(meridox::TextInput& in, const std::string& name, long format);
  // Adds the interaction of one line; lines of fewer than two names add nothing.
  // False (and nothing added) when a name is longer than kMaxName.
  bool LineProcess(std::string_view line, long format);

  int32_t get_num_nodes() const { return cnodes_.GetNumNodes(); }
  CNodes* get_cnodes() { return &cnodes_; }
  // Number of distinct interactions, self-interactions included; counted on the
  // first call that finds any (printing "in here") and kept.
  int32_t get_num_edges();
  // A copy of protein i's neighbour list.
  IdList GetNeigh(long i) const { return neighbours_[i]; }
  // Protein i's neighbour list itself.
  const IdList& neighbours(long i) const { return neighbours_[i]; }
  // 0 or more when i and j interact, -1 when they do not.
  int32_t IsNeighbour(long i, long j) const;

 private:
  void add_interaction(std::string_view name1, std::string_view name2);

  CNodes cnodes_;                  // the network's proteins; its ids are the network's ids
  int32_t num_edges_ = 0;          // interactions once counted, 0 before
  std::vector<IdList> neighbours_;  // entry i: ascending ids of i's partners
};
