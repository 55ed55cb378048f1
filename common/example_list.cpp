/*
 * Joins examples with commas; two examples with a total of 5 give "X, Y, ...".
 */
#include "common/example_list.hpp"

namespace meridox {

std::string example_list(const std::vector<std::string>& examples, long total) {
  std::string text;
  for (const std::string& e : examples) text += (text.empty() ? "" : ", ") + e;
  if (total > static_cast<long>(examples.size())) text += ", ...";
  return text;
}

}  // namespace meridox
