#include "network/interaction_network.hpp"

#include <algorithm>
#include <cstdio>

#include "common/diagnostics.hpp"

namespace {

// Inserts `value` into an ascending list unless it is there already.
void insert_sorted(IdList& list, int32_t value) {
  auto it = std::lower_bound(list.begin(), list.end(), value);
  if (it == list.end() || *it != value) list.insert(it, value);
}

}  // namespace

void CGraph::Read(const char* path, long format) {
  meridox::TextInput in;
  if (!in.open(path)) meridox::fail_to_open(path, in.error());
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
  std::string_view line;
  while (in.next_line(line)) {
    meridox::Tokens tokens(line);
    std::string_view name1, name2;
    if (!tokens.next(name1) || !tokens.next(name2)) continue;
    for (std::string_view n : {name1, name2}) {
      if (const char* problem = name_problem(n)) {
        meridox::fail_at(name, in.line(), std::string("protein name ") + problem);
      }
    }
    const auto [id1, id2] = add_interaction(name1, name2, false);
    first_lines_.resize(get_num_nodes(), in.line());
    check_same_name(name1, id1, name, in.line());
    check_same_name(name2, id2, name, in.line());
  }
}

void CGraph::check_same_name(std::string_view name, int32_t id, const std::string& file,
                             long line) {
  const std::string_view label = cnodes_.GetLabel(id);
  if (label == name) return;
  meridox::fail_at(file, line,
                   "protein name " + std::string(name) + " and the name " + std::string(label) +
                       " of line " + std::to_string(first_lines_[id]) +
                       " are one name to meridox (a leading '.' is not told apart); rename one");
}

const char* CGraph::name_problem(std::string_view name) {
  if (name.size() > kMaxName) return "longer than 99 characters";
  if (name.find('\0') != std::string_view::npos) return "holding a NUL byte";
  return nullptr;
}

bool CGraph::LineProcess(std::string_view line, long /*format*/) {
  meridox::Tokens tokens(line);
  std::string_view name1, name2;
  if (!tokens.next(name1) || !tokens.next(name2)) return true;
  if (name_problem(name1) != nullptr || name_problem(name2) != nullptr) return false;
  add_interaction(name1, name2);
  return true;
}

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
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
}

int32_t CGraph::get_num_edges() {
  if (num_edges_ > 0) return num_edges_;
  for (std::size_t i = 0; i < neighbours_.size(); ++i) {
    const IdList& list = neighbours_[i];
    num_edges_ += static_cast<int32_t>(
        list.end() - std::lower_bound(list.begin(), list.end(), static_cast<int32_t>(i)));
  }
  std::printf("in here\n");
  return num_edges_;
}

int32_t CGraph::IsNeighbour(long i, long j) const {
  if (neighbours_[i].size() < neighbours_[j].size()) return isIn(j, neighbours_[i]);
  return isIn(i, neighbours_[j]);
}
