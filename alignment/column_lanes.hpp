// ColumnLanes: a pass over a range of columns cut at a fixed point into two
// lanes, the second of which a helper thread takes when it is ready for it.
//
// The assignment solver makes many short passes (a few thousand columns
// each), far too short to start a thread for each; the helper thread lives as
// long as the solver and waits for passes. Each pass is offered to it, and the
// calling thread, once done with the first lane, takes the second lane itself
// unless the helper has already claimed it. So a helper that the system has
// not scheduled never holds a pass up, and who runs a lane never changes what
// the lane computes: each lane writes only what belongs to its own columns,
// and the caller combines the lanes' results in column order afterwards.
//
// Invariants: at most one pass is open at a time; a lane runs exactly once
// per pass; run() returns only when both lanes are done, and everything the
// lanes wrote is then visible to the caller.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

class ColumnLanes {
 public:
  ColumnLanes();
  ~ColumnLanes();
  ColumnLanes(const ColumnLanes&) = delete;
  ColumnLanes& operator=(const ColumnLanes&) = delete;

  // Runs lane(0) and lane(1), the second perhaps on the helper thread.
  template <typename Lane>
  void run(Lane& lane) {
    run_pass([](void* f, int which) { (*static_cast<Lane*>(f))(which); }, &lane);
  }

  // Side of the problems from which the solver uses two lanes. Below it a
  // pass is a few microseconds, and moving half of the slacks between the
  // cores' caches, or waiting for a helper that the system has descheduled,
  // costs more than the lane saves. Tests lower it to run the two-lane
  // passes on small problems.
  static int32_t& floor() {
    static int32_t side = 8192;
    return side;
  }

 private:
  using LaneFn = void (*)(void*, int);
  void run_pass(LaneFn fn, void* ctx);
  void serve();

  LaneFn fn_ = nullptr;                 // the open pass
  void* ctx_ = nullptr;                 // its state
  std::atomic<uint32_t> posted_{0};     // number of the latest pass offered
  std::atomic<uint32_t> claimed_{0};    // latest pass whose second lane is taken
  std::atomic<uint32_t> finished_{0};   // latest pass whose second lane the helper ended
  std::atomic<bool> stopping_{false};   // the helper is to leave
  std::thread helper_;
};
