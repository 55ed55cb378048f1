// Sharing a loop over independent items between the two cores of the machine.
//
// The items [0, count) are cut into two ranges at a fixed point (not by how
// fast either part runs): the second range runs on a second thread while the
// calling thread runs the first. Each part must write only what belongs to
// its own items, so the results do not depend on thread timing.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace meridox {

// Estimated work (in cells or steps) below which a loop stays on one thread:
// starting a thread costs about as much as some ten thousand steps, and small
// problems are many. Tests set it to 0 to run the two-thread paths on small
// inputs.
inline int64_t& split_floor() {
  static int64_t floor = int64_t{1} << 21;
  return floor;
}

// When `both`, calls work(1) on a second thread and work(0) on this one, and
// waits for both; otherwise calls work(0) alone. The one place where the
// project's two-core splits start their second thread.
template <typename Work>
void on_two_cores(bool both, Work&& work) {
  if (!both) {
    work(0);
    return;
  }
  std::thread second([&] { work(1); });
  work(0);
  second.join();
}

// Calls part(0, 0, cut) on this thread and part(1, cut, count) on a second
// one, cut = count / 2, and waits for both; when `work` is below
// split_floor(), calls part(0, 0, count) alone.
template <typename Part>
void split_in_two(int64_t count, int64_t work, Part&& part) {
  const bool both = work >= split_floor() && count >= 2;
  const int64_t cut = both ? count / 2 : count;
  on_two_cores(both, [&](int half) {
    if (half == 0) {
      part(0, int64_t{0}, cut);
    } else {
      part(1, cut, count);
    }
  });
}

// Calls item(k) for every k of [0, count), the items taken in turn by up to
// `threads` threads (this one among them), and waits for all. For items of
// uneven size, such as one per pair of species; each call must write only
// what belongs to its own item, so the results do not depend on which thread
// ran it or when.
template <typename Item>
void for_each_item_on_threads(std::size_t count, int threads, Item&& item) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t k; (k = next.fetch_add(1)) < count;) item(k);
  };
  const auto more = static_cast<std::size_t>(std::max(threads, 1) - 1);
  std::vector<std::thread> helpers;
  for (std::size_t t = 0; t < more && t + 1 < count; ++t) helpers.emplace_back(worker);
  worker();
  for (std::thread& t : helpers) t.join();
}

}  // namespace meridox
