#include "alignment/column_lanes.hpp"

namespace {

// Checks of a flag before a thread goes to sleep on it: passes follow each
// other within microseconds while a problem is solved.
constexpr int kSpins = 1000;

// Eases a busy wait on the core (and on its other hardware thread).
inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

ColumnLanes::ColumnLanes() : helper_([this] { serve(); }) {}

ColumnLanes::~ColumnLanes() {
  stopping_.store(true, std::memory_order_release);
  posted_.fetch_add(1, std::memory_order_release);
  posted_.notify_one();
  helper_.join();
}

void ColumnLanes::run_pass(LaneFn fn, void* ctx) {
  const uint32_t pass = posted_.load(std::memory_order_relaxed) + 1;
  fn_ = fn;
  ctx_ = ctx;
  posted_.store(pass, std::memory_order_release);
  posted_.notify_one();
  fn(ctx, 0);
  uint32_t unclaimed = pass - 1;
  if (claimed_.compare_exchange_strong(unclaimed, pass, std::memory_order_acq_rel)) {
    fn(ctx, 1);
    return;
  }
  uint32_t done = finished_.load(std::memory_order_acquire);
  for (int spin = 0; done != pass && spin < kSpins; ++spin) {
    relax();
    done = finished_.load(std::memory_order_acquire);
  }
  while (done != pass) {
    finished_.wait(done, std::memory_order_acquire);
    done = finished_.load(std::memory_order_acquire);
  }
}

void ColumnLanes::serve() {
  uint32_t seen = 0;
  for (;;) {
    uint32_t now = posted_.load(std::memory_order_acquire);
    for (int spin = 0; now == seen && spin < kSpins; ++spin) {
      relax();
      now = posted_.load(std::memory_order_acquire);
    }
    if (now == seen) {
      posted_.wait(seen, std::memory_order_acquire);
      continue;
    }
    seen = now;
    if (stopping_.load(std::memory_order_acquire)) return;
    uint32_t unclaimed = now - 1;
    if (!claimed_.compare_exchange_strong(unclaimed, now, std::memory_order_acq_rel)) continue;
    fn_(ctx_, 1);
    finished_.store(now, std::memory_order_release);
    finished_.notify_one();
  }
}
