// The one wording of a few examples out of many in a message: "X, Y, Z, ...".
#pragma once

#include <string>
#include <vector>

namespace meridox {

// "X, Y, Z": the examples, comma-separated, followed by ", ..." when `total`
// (how many there are in all) is larger than the number of examples.
std::string example_list(const std::vector<std::string>& examples, long total);

}  // namespace meridox
