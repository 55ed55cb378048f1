#include <cstdio>

#include "scoring/function_merge.hpp"
#include "driver/state/run_state.hpp"

void AddFuncSim() {
  std::printf("adding function similarity\n");
  merge_function_similarity(Ont, allnodes, gg1, gg2, theta, AB.dense_rows());
}
