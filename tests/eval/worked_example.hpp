// The two networks of the worked example of docs/eval.md, whose measures
// quality_measures_test.cpp works out by hand, and a folder where
// meridox-eval runs on them.
#pragma once

#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace worked_example {

inline const char* kNetworkA = "a1\ta2\na2\ta3\na1\ta3\na3\ta4\na4\ta5\na5\ta5\na6\ta7\n";
inline const char* kNetworkB = "b1\tb2\nb2\tb3\nb3\tb4\nb4\tb5\nb5\tb5\nb6\tb6\n";

// A temporary folder holding the networks as a.net and b.net and `pairs` as
// pairs.txt; run() runs meridox-eval there.
struct EvalFolder {
  testing_support::TempDir dir;
  explicit EvalFolder(const char* pairs) {
    dir.write("a.net", kNetworkA);
    dir.write("b.net", kNetworkB);
    dir.write("pairs.txt", pairs);
  }
  testing_support::RunResult run(const std::vector<std::string>& args) {
    return testing_support::run_program(MERIDOX_EVAL_BIN, args, dir.path());
  }
};

}  // namespace worked_example
