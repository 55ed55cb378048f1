/*
 * Measures wall time between stages: the constructor takes the first reading, and an enabled
 * mark() prints the gap and starts the next interval.
 */
#include "common/stage_clock.hpp"

#include <cstdio>
#include <cstdlib>

StageClock::StageClock()
    : enabled_(std::getenv("MERIDOX_STAGE_TIMES") != nullptr),
      last_(std::chrono::steady_clock::now()) {}

void StageClock::mark(const char* stage) {
  if (!enabled_) return;
  auto now = std::chrono::steady_clock::now();
  std::fprintf(stderr, "meridox: time %s %.3f\n", stage,
               std::chrono::duration<double>(now - last_).count());
  last_ = now;
}
