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

void CGraph::Read(meridox::TextInput& in, const std::string& name, long format) {
  std::string_view line;
  while (in.next_line(line)) {
    if (!LineProcess(line, format)) {
      meridox::fail_at(name, in.line(),
                       "protein name longer than " + std::to_string(kMaxName) + " characters");
    }
  }
}

bool CGraph::LineProcess(std::string_view line, long /*format*/) {
  meridox::Tokens tokens(line);
  std::string_view name1, name2;
  if (!tokens.next(name1) || !tokens.next(name2)) return true;
  if (name1.size() > kMaxName || name2.size() > kMaxName) return false;
  add_interaction(name1, name2);
  return true;
}

void CGraph::add_interaction(std::string_view name1, std::string_view name2) {
  int32_t id1 = cnodes_.Add(name1);
  int32_t id2 = cnodes_.Add(name2);
  std::size_t needed = static_cast<std::size_t>(std::max(id1, id2)) + 1;
  if (neighbours_.size() < needed) neighbours_.resize(needed);
  insert_sorted(neighbours_[id1], id2);
  insert_sorted(neighbours_[id2], id1);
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
