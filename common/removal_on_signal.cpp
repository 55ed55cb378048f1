#include "common/removal_on_signal.hpp"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace meridox {

namespace {

constexpr int kSlots = 16;        // files registered at once
constexpr int kPathBytes = 4096;  // longest path, its NUL included

struct Slot {
  char path[kPathBytes];             // the file to remove
  volatile sig_atomic_t in_use = 0;  // set only once `path` is complete
};
Slot slots[kSlots];

void remove_registered() {
  for (Slot& slot : slots) {
    if (slot.in_use) unlink(slot.path);
  }
}

void remove_and_reraise(int signal_number) {
  remove_registered();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

// Installs the handler for both signals, and the removal at exit, once; an
// ignored signal keeps being ignored.
void install_handler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(remove_registered);
  for (int signal_number : {SIGINT, SIGTERM}) {
    struct sigaction action {};
    action.sa_handler = remove_and_reraise;
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGINT);
    sigaddset(&action.sa_mask, SIGTERM);
    struct sigaction previous {};
    if (sigaction(signal_number, &action, &previous) == 0 && previous.sa_handler == SIG_IGN) {
      sigaction(signal_number, &previous, nullptr);
    }
  }
}

}  // namespace

int remove_on_signal(const std::string& path) {
  if (path.size() >= static_cast<std::size_t>(kPathBytes)) return -1;
  install_handler();
  for (int k = 0; k < kSlots; ++k) {
    if (slots[k].in_use) continue;
    std::memcpy(slots[k].path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the path is whole before it counts
    slots[k].in_use = 1;
    return k;
  }
  return -1;
}

void keep_on_signal(int slot) {
  if (slot >= 0 && slot < kSlots) slots[slot].in_use = 0;
}

}  // namespace meridox
