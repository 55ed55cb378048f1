/*
 * Keeps a count of finished work and now and then writes it out as a line. update() and advance()
 * take the mutex and hand over to record(), which stores the new state until finish() but writes
 * only when a line is due. Clock and output are functions held by the target; a quiet one calls
 * neither.
 */
#include "common/progress.hpp"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "common/diagnostics.hpp"

namespace meridox {

ProgressTarget progress_on_stderr(bool quiet) {
  ProgressTarget target;
  target.quiet = quiet;
  target.terminal = isatty(STDERR_FILENO) == 1;
  target.seconds = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  target.write = [](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
  };
  return target;
}

std::string duration_text(double seconds) {
  char text[32];
  if (seconds < 90) {
    std::snprintf(text, sizeof text, "%.0f s", std::max(0.0, seconds));
  } else if (seconds < 90 * 60) {
    std::snprintf(text, sizeof text, "%.0f min", seconds / 60);
  } else {
    std::snprintf(text, sizeof text, "%.1f h", seconds / 3600);
  }
  return text;
}

// start_ reads the clock through target_, which is declared first and so already holds the moved
// target.
Progress::Progress(ProgressTarget target, std::string what, int64_t total)
    : target_(std::move(target)),
      what_(std::move(what)),
      total_(total),
      start_(target_.quiet ? 0.0 : target_.seconds()) {
  last_ = start_;
}

Progress::~Progress() { finish(); }

std::string Progress::line(double now, bool final) const {
  std::string text = program_name() + ": " + what_ + " " + std::to_string(done_) + " of " +
                     std::to_string(total_) + detail_;
  const double elapsed = now - start_;
  if (final) {
    text += ", took " + duration_text(elapsed);
  } else if (done_ > 0 && done_ < total_) {
    // Assumes the rest goes at the average pace so far: 3 of 10 done after 30 s gives 30 * 7 / 3 =
    // 70 s left.
    const double left = elapsed * static_cast<double>(total_ - done_) / static_cast<double>(done_);
    text += ", about " + duration_text(left) + " left";
  }
  return text;
}

void Progress::update(int64_t done, std::string_view detail, int64_t total) {
  if (target_.quiet) return;
  std::lock_guard<std::mutex> hold(mutex_);
  record(done, detail, total);
}

void Progress::advance(std::string_view detail) {
  if (target_.quiet) return;
  std::lock_guard<std::mutex> hold(mutex_);
  // done_ is read under the mutex, so units finished on several threads at once are all counted.
  record(done_ + 1, detail, 0);
}

void Progress::record(int64_t done, std::string_view detail, int64_t total) {
  if (finished_) return;
  done_ = done;
  detail_ = detail;
  if (total > 0) total_ = total;
  const double now = target_.seconds();
  // The state is already stored, so a skipped line loses nothing: the next one shows the newest
  // count.
  if (now - last_ < (target_.terminal ? kRedrawSeconds : kPlainSeconds)) return;
  last_ = now;
  drawn_ = true;
  if (target_.terminal) {
    target_.write("\r" + line(now, false) + "\x1b[K");
  } else {
    target_.write(line(now, false) + "\n");
  }
}

void Progress::finish() {
  if (target_.quiet) return;
  std::lock_guard<std::mutex> hold(mutex_);
  if (finished_) return;
  finished_ = true;
  // Without an earlier drawn line there is nothing to end, so short work leaves the terminal
  // untouched.
  if (target_.terminal && drawn_) target_.write("\r" + line(target_.seconds(), true) + "\x1b[K\n");
}

}  // namespace meridox
