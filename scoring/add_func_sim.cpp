/*
 * Builds the functional similarity table and hands it, shared and read-only, to AB.blend with
 * theta.
 */
#include <cstdio>
#include <memory>

#include "driver/state/run_state.hpp"
#include "scoring/function_merge.hpp"

void AddFuncSim() {
  std::printf("adding function similarity\n");
  AB.blend(theta, std::make_shared<const FunctionScores>(function_scores(Ont, allnodes, gg1, gg2)));
}
