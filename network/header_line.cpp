/*
 * Warns that a network's first line may be a header, and handles the environment mark by which a
 * parent keeps its children from repeating that warning. The overload for a graph turns a score
 * test on ids into one on names and hands over to the other overload, which decides whether to
 * stay silent.
 */
#include "network/header_line.hpp"

#include <stdlib.h>

#include "common/diagnostics.hpp"

namespace {

// Set to "1" in the environment of a child whose parent warns about the networks.
constexpr char kParentWarns[] = "MERIDOX_PARENT_WARNS";

}  // namespace

bool parent_warns_of_networks() {
  const char* value = getenv(kParentWarns);
  // Only the first character counts: "1" and "10" are true, while an unset, empty or "0" value is
  // false.
  return value != nullptr && value[0] == '1';
}

std::string parent_warns_marker() { return std::string(kParentWarns) + "=1"; }

void warn_header_line(const meridox::NetworkLines::FirstLine* first, const std::string& path,
                      const ScoredName& scored) {
  if (first == nullptr || parent_warns_of_networks()) return;
  // One scored name is enough for silence, since it suggests a real protein.
  if (scored && (scored(first->name1) || scored(first->name2))) return;
  meridox::warn(path + ":" + std::to_string(first->line) + ": the first line (" + first->name1 +
                " " + first->name2 + ") may be a header: neither name is on any other line" +
                (scored ? " or in the scores" : "") +
                ", and it is read as an interaction of two proteins; 'meridox-prep network "
                "--format plain' drops such a line");
}

void warn_header_line(const CGraph& graph, const std::string& path,
                      const std::function<bool(int32_t id)>& scored) {
  ScoredName by_name;
  // An empty test stays empty, so the message leaves out the scores; wrapping it would throw when
  // called.
  if (scored) {
    by_name = [&](std::string_view name) {
      const int32_t id = graph.nodes().Search(name);
      return id >= 0 && scored(id);
    };
  }
  warn_header_line(graph.lone_first_line(), path, by_name);
}
