// Stage timings for benchmarks: with MERIDOX_STAGE_TIMES set in the
// environment, each finished stage prints "meridox: time STAGE SECONDS" on
// standard error. Standard output is never touched.
#pragma once

#include <chrono>

class StageClock {
 public:
  StageClock();
  // Reports the time since the previous mark (or since construction).
  void mark(const char* stage);

 private:
  bool enabled_;                                        // MERIDOX_STAGE_TIMES is set
  std::chrono::steady_clock::time_point last_;          // end of the previous stage
};
