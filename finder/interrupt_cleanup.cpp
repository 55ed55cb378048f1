/*
 * One mutex guards the registered path, and creating, renaming and removing the folder all happen
 * while holding it. A signal that arrives during one of these steps therefore waits for it to
 * finish, then acts on the path as it stands.
 */
#include "finder/interrupt_cleanup.hpp"

#include <pthread.h>
#include <signal.h>

#include <filesystem>
#include <mutex>
#include <thread>

namespace finder::interrupts {

namespace {

std::mutex& folder_lock() {
  static std::mutex lock;
  return lock;
}

std::string& folder() {
  static std::string path;  // guarded by folder_lock()
  return path;
}

sigset_t interrupt_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

void wait_for_interrupt() {
  const sigset_t set = interrupt_signals();
  int signal_number = 0;
  if (sigwait(&set, &signal_number) != 0) return;
  {
    std::lock_guard<std::mutex> hold(folder_lock());  // kept until the process ends
    std::error_code ec;
    if (!folder().empty()) std::filesystem::remove_all(folder(), ec);
    // The default action must be back before the signal is unblocked and raised, so that raise
    // ends the process.
    signal(signal_number, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal_number);
  }
}

}  // namespace

void remove_on_interrupt() {
  const sigset_t set = interrupt_signals();
  // New threads inherit this mask, so blocking comes before the waiting thread starts.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(wait_for_interrupt).detach();
}

void set_folder_to_remove(const std::string& path) {
  std::lock_guard<std::mutex> hold(folder_lock());
  folder() = path;
}

bool create_folder_to_remove(const std::function<std::string()>& create) {
  std::lock_guard<std::mutex> hold(folder_lock());
  std::string made = create();
  if (made.empty()) return false;
  folder() = std::move(made);
  return true;
}

bool commit_folder(const std::function<bool()>& rename) {
  std::lock_guard<std::mutex> hold(folder_lock());
  // After a failed rename the path stays registered, so a signal still removes the folder.
  if (!rename()) return false;
  folder().clear();
  return true;
}

}  // namespace finder::interrupts
