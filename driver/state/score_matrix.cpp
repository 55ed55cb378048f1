/*
 * Forwards to the shared row-table functions, reading initial_val anew at each allocation, so it
 * must be set beforehand.
 */
#include "driver/state/score_matrix.hpp"

#include <cstdio>

#include "driver/state/run_state.hpp"

ScoreMatrix Alloc1(long n) { return meridox::new_triangle(n, initial_val); }

ScoreMatrix Alloc2(long n, long m) {
  ScoreMatrix M = meridox::new_rectangle(n, m, initial_val);
  if (M == nullptr) std::printf("not enough memory");
  return M;
}

void Free(long n, ScoreMatrix& M) { meridox::free_rows(n, M); }
