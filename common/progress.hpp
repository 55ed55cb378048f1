// Progress of long work on standard error: how much of a known total is done
// and about how long the rest will take.
//
//   meridox-multi: pairs aligned 3 of 10, about 1 min left
//
// On a terminal one line is redrawn in place (a carriage return, the text,
// then clear to the end of the line), at most every kRedrawSeconds, and the
// last state ends it with a newline at finish(). Elsewhere (a log file, a
// pipe) plain lines are written, the first after kPlainSeconds and then at
// most one every kPlainSeconds, so short work writes nothing. Quiet reports
// write nothing at all.
//
// The clock decides only when lines are written and the estimate they show;
// nothing else may read it, so results never depend on it. update() may be
// called from several threads.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace meridox {

// Where a progress report goes and how it keeps time.
struct ProgressTarget {
  bool quiet = false;                           // write nothing
  bool terminal = false;                        // redraw one line in place
  std::function<double()> seconds;              // a steady clock, in seconds
  std::function<void(std::string_view)> write;  // writes text out, unbuffered
};

// Standard error, redrawn in place when it is a terminal, on the steady clock.
ProgressTarget progress_on_stderr(bool quiet);

// A length of time as a progress line shows it: "N s" below a minute and a
// half, "N min" below an hour and a half, else "N.N h".
std::string duration_text(double seconds);

class Progress {
 public:
  static constexpr double kRedrawSeconds = 0.25;  // between two redraws on a terminal
  static constexpr double kPlainSeconds = 5.0;    // between two plain lines

  // A report of `total` units of work, each line "PROGRAM: WHAT DONE of TOTAL".
  Progress(ProgressTarget target, std::string what, int64_t total);
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  ~Progress();

  // Records that `done` units are done (the total may change as the work
  // learns its size, 0 keeps it) and writes a line when one is due; `detail`
  // follows the count, e.g. ", S3 0.41".
  void update(int64_t done, std::string_view detail = {}, int64_t total = 0);
  // One more unit done.
  void advance(std::string_view detail = {});
  // Ends the report (also done on destruction): on a terminal, a line drawn
  // before is redrawn with the last count and the time taken, and ended.
  void finish();

 private:
  // update() with the mutex held.
  void record(int64_t done, std::string_view detail, int64_t total);
  std::string line(double now, bool final) const;

  ProgressTarget target_;
  std::string what_;         // what is counted
  int64_t total_;            // units in all
  int64_t done_ = 0;         // units done
  std::string detail_;       // text after the count
  double start_;             // clock at construction
  double last_ = 0;          // clock at the last line written
  bool drawn_ = false;       // a line was written
  bool finished_ = false;
  std::mutex mutex_;         // guards the fields above across update() calls
};

}  // namespace meridox
