// CGraph: one protein-protein interaction network.
//
// Invariants after reading: one neighbour list per registered protein; each
// list ascending and without duplicates; the relation is symmetric (j is in
// the list of i exactly when i is in the list of j); a self-interaction of i
// is held once, as i in the list of i.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/network_lines.hpp"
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

  // Reads the network file at `path` (format 1: two names a line) by the
  // project's network lines (common/network_lines.hpp), names of at most
  // kMaxName characters. A file that cannot be opened ends the run with a
  // message, and so does a line those rules refuse, or a name that the name
  // index cannot tell from an earlier one ("X" after ".X": a leading '.' is
  // not told apart).
  void Read(const char* path, long format);
  // Reads the network from an open input; `name` is used in messages.
  void Read(meridox::TextInput& in, const std::string& name, long format);
  // Adds the interaction of one line; lines of fewer than two names add nothing.
  // False (and nothing added) when the line is one that Read refuses.
  bool LineProcess(std::string_view line, long format);

  int32_t get_num_nodes() const { return cnodes_.GetNumNodes(); }
  CNodes* get_cnodes() { return &cnodes_; }
  const CNodes& nodes() const { return cnodes_; }
  // Number of distinct interactions, self-interactions included; counted on the
  // first call that finds any (printing "in here") and kept.
  int32_t get_num_edges();
  // A copy of protein i's neighbour list.
  IdList GetNeigh(long i) const { return neighbours_[i]; }
  // Protein i's neighbour list itself.
  const IdList& neighbours(long i) const { return neighbours_[i]; }
  // 0 or more when i and j interact, -1 when they do not.
  int32_t IsNeighbour(long i, long j) const;
  // After Read: the first line when it may be a header (its names on no other
  // line, NetworkLines::lone_first_line()), else nullptr.
  const meridox::NetworkLines::FirstLine* lone_first_line() const {
    return lone_first_line_.line > 0 ? &lone_first_line_ : nullptr;
  }

 private:
  // Adds the interaction and returns the ids of the two proteins. Unless
  // `in_order`, the partners are only appended: sort_partners() must follow.
  std::pair<int32_t, int32_t> add_interaction(std::string_view name1, std::string_view name2,
                                              bool in_order = true);
  // Puts every partner list in ascending order, each partner once.
  void sort_partners();

  // Ends the run when `name` and the label of its id differ (one stored form).
  void check_same_name(std::string_view name, int32_t id, const meridox::NetworkLines& lines);

  CNodes cnodes_;                  // the network's proteins; its ids are the network's ids
  std::vector<long> first_lines_;  // line of the file where each protein was first named
  int32_t num_edges_ = 0;          // interactions once counted, 0 before
  std::vector<IdList> neighbours_;  // entry i: ascending ids of i's partners
  meridox::NetworkLines::FirstLine lone_first_line_;  // line 0: none
};
