/*
 * Checks when progress reports appear and what they say, using a clock set by hand and a list that
 * collects the writes. A test moves the clock, calls update or advance, and compares the collected
 * strings exactly. Plain output gets whole lines at intervals, while a terminal gets one line
 * redrawn in place and closed by finish. Destroying a Progress also finishes it, so some tests put
 * it in an inner block and check the writes afterwards.
 */
#include "common/progress.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/diagnostics.hpp"

using meridox::Progress;
using meridox::ProgressTarget;

namespace {

// A target whose clock is set by hand and whose writes are kept.
struct FakeTarget {
  double now = 0;
  std::vector<std::string> writes;
  int clock_reads = 0;

  // Both callbacks capture this, so the FakeTarget must outlive the Progress that uses it and must
  // not be moved meanwhile.
  ProgressTarget target(bool terminal, bool quiet = false) {
    ProgressTarget t;
    t.quiet = quiet;
    t.terminal = terminal;
    t.seconds = [this] {
      ++clock_reads;
      return now;
    };
    // The text arrives as a view, so it is copied into a string that remains valid after the call.
    t.write = [this](std::string_view text) { writes.emplace_back(text); };
    return t;
  }
};

std::string prefix() { return meridox::program_name() + ": "; }

}  // namespace

TEST(Progress, QuietWritesNothingAndNeverReadsTheClock) {
  FakeTarget fake;
  for (bool terminal : {false, true}) {
    Progress progress(fake.target(terminal, true), "pairs aligned", 4);
    for (int k = 1; k <= 4; ++k) {
      fake.now += 100;
      progress.advance();
    }
  }
  EXPECT_TRUE(fake.writes.empty());
  EXPECT_EQ(fake.clock_reads, 0);
}

TEST(Progress, PlainLinesComeAtMostOneEveryFewSecondsWithTheTotalAndTimeLeft) {
  FakeTarget fake;
  {
    Progress progress(fake.target(false), "pairs aligned", 10);
    fake.now = 1;
    progress.update(1);
    fake.now = 4.9;
    progress.update(2);
    EXPECT_TRUE(fake.writes.empty());  // nothing before the first interval
    fake.now = 5;
    progress.update(2);
    fake.now = 9;
    progress.update(3);  // too soon after the last line
    fake.now = 10;
    // The estimate assumes a steady rate: 4 done in 10 s leaves 16 of the new total, 10 / 4 * 16 =
    // 40 s. The earlier line gives 5 / 2 * 8 = 20 s.
    progress.update(4, ", S3 0.5000", 20);  // the total may grow
  }  // finishing adds nothing to plain lines
  const std::vector<std::string> expected = {
      prefix() + "pairs aligned 2 of 10, about 20 s left\n",
      prefix() + "pairs aligned 4 of 20, S3 0.5000, about 40 s left\n"};
  EXPECT_EQ(fake.writes, expected);
}

TEST(Progress, OnATerminalOneLineIsRedrawnInPlaceAndEndedAtFinish) {
  FakeTarget fake;
  Progress progress(fake.target(true), "moves", 1000);
  fake.now = 0.1;
  progress.update(100);  // too soon
  fake.now = 0.3;
  progress.update(300);
  fake.now = 0.4;
  progress.update(400);  // too soon after the last redraw
  fake.now = 120;
  progress.update(500, " (pair 1 of 2)");
  fake.now = 200;
  progress.finish();
  progress.update(900);  // after the end: nothing
  progress.finish();
  // "\r" returns to the start of the line and "\x1b[K" clears what a longer earlier text left
  // behind. The closing line repeats the last count and suffix and adds the newline; 200 s rounds
  // to 3 min.
  const std::vector<std::string> expected = {
      "\r" + prefix() + "moves 300 of 1000, about 1 s left\x1b[K",
      "\r" + prefix() + "moves 500 of 1000 (pair 1 of 2), about 2 min left\x1b[K",
      "\r" + prefix() + "moves 500 of 1000 (pair 1 of 2), took 3 min\x1b[K\n"};
  EXPECT_EQ(fake.writes, expected);
}

TEST(Progress, ShortWorkOnATerminalLeavesNoLine) {
  FakeTarget fake;
  {
    // The clock stays at 0, so no redraw falls due, and finishing has no line to close.
    Progress progress(fake.target(true), "moves", 2);
    progress.advance();
    progress.advance();
  }
  EXPECT_TRUE(fake.writes.empty());
}

TEST(Progress, DurationsReadAsSecondsMinutesOrHours) {
  // The unit changes at 90 s and at 5400 s: 90 s is 1.5 min and rounds to 2, while 5399 s still
  // reads as 90 min. Negative durations read as 0 s.
  const std::pair<double, const char*> cases[] = {
      {0, "0 s"}, {-1, "0 s"}, {89.4, "89 s"}, {90, "2 min"}, {5399, "90 min"}, {5400, "1.5 h"},
      {36000, "10.0 h"}};
  for (const auto& [seconds, text] : cases) {
    EXPECT_EQ(meridox::duration_text(seconds), text) << seconds;
  }
}
