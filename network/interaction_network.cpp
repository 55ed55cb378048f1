/*
 * Turns lines of protein names into symmetric neighbour lists and answers questions about them.
 * Reading a whole input appends partners and sorts every list once at the end, while LineProcess
 * inserts in order, so its lists are usable after each call. Edge counting and neighbour tests use
 * binary search and therefore need the sorted state.
 */
#include "network/interaction_network.hpp"

#include <algorithm>
#include <cstdio>

#include "common/diagnostics.hpp"
#include "common/network_lines.hpp"

namespace {

// Inserts `value` into an ascending list unless it is there already.
void insert_sorted(IdList& list, int32_t value) {
  auto it = std::lower_bound(list.begin(), list.end(), value);
  if (it == list.end() || *it != value) list.insert(it, value);
}

}  // namespace

void CGraph::Read(const char* path, long format) {
  meridox::TextInput in;
  std::string error;
  if (!meridox::NetworkLines::open(in, path, error)) meridox::fail(error);
  Read(in, path, format);
}

void CGraph::Read(meridox::TextInput& in, const std::string& name, long /*format*/) {
  // Partners are appended as read and put in order, each once, at the end
  // (also when a bad line ends the reading): inserting each in order would
  // cost a hub's whole list every time.
  struct SortAtEnd {
    CGraph& graph;
    ~SortAtEnd() { graph.sort_partners(); }
  } sort_at_end{*this};
  meridox::NetworkLines lines(in, name, kMaxName);
  std::string_view name1, name2;
  while (lines.next(name1, name2)) {
    const auto [id1, id2] = add_interaction(name1, name2, false);
    first_lines_.resize(get_num_nodes(), lines.line());
    check_same_name(name1, id1, lines);
    check_same_name(name2, id2, lines);
  }
  if (!lines.error().empty()) meridox::fail(lines.error());
  // Copied because the line reader is local and ends with this call.
  if (const auto* first = lines.lone_first_line()) lone_first_line_ = *first;
}

void CGraph::check_same_name(std::string_view name, int32_t id,
                             const meridox::NetworkLines& lines) {
  const std::string_view label = cnodes_.GetLabel(id);
  if (label == name) return;
  meridox::fail(lines.same_name_error(name, label, first_lines_[id]));
}

bool CGraph::LineProcess(std::string_view line, long /*format*/) {
  const meridox::NetworkLine split = meridox::split_network_line(line, kMaxName);
  if (!split.problem.empty()) return false;
  if (split.interaction) add_interaction(split.name1, split.name2);
  return true;
}

// Stores both directions. A self-interaction of i appends i twice to its own list, and
// sort_partners() removes the repeat; the ordered insertion skips it at once.
std::pair<int32_t, int32_t> CGraph::add_interaction(std::string_view name1, std::string_view name2,
                                                    bool in_order) {
  int32_t id1 = cnodes_.Add(name1);
  int32_t id2 = cnodes_.Add(name2);
  std::size_t needed = static_cast<std::size_t>(std::max(id1, id2)) + 1;
  if (neighbours_.size() < needed) neighbours_.resize(needed);
  if (in_order) {
    insert_sorted(neighbours_[id1], id2);
    insert_sorted(neighbours_[id2], id1);
  } else {
    neighbours_[id1].push_back(id2);
    neighbours_[id2].push_back(id1);
  }
  return {id1, id2};
}

void CGraph::sort_partners() {
  for (IdList& list : neighbours_) {
    // Sorting comes first because std::unique drops only neighbouring repeats.
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
}

// Call this once the network is complete: a count above 0 is kept and not brought up to date by
// later additions.
int32_t CGraph::get_num_edges() {
  if (num_edges_ > 0) return num_edges_;
  for (std::size_t i = 0; i < neighbours_.size(); ++i) {
    const IdList& list = neighbours_[i];
    // An interaction of two proteins stands in two lists, so it is counted only where the partner
    // is not below i. For 0-1, 1-2 and 2-2 the lists are {1}, {0,2} and {1,2}, which give 1 + 1 +
    // 1 = 3.
    num_edges_ += static_cast<int32_t>(
        list.end() - std::lower_bound(list.begin(), list.end(), static_cast<int32_t>(i)));
  }
  std::printf("in here\n");
  return num_edges_;
}

// Searches the shorter list, which symmetry allows. The result is a position in whichever list was
// searched, so only its sign has a meaning for the caller. Both ids must be valid; they are not
// checked.
int32_t CGraph::IsNeighbour(long i, long j) const {
  if (neighbours_[i].size() < neighbours_[j].size()) return isIn(j, neighbours_[i]);
  return isIn(i, neighbours_[j]);
}
