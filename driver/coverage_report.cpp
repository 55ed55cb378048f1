/*
 * Holds the report's lines in memory until CoverageReport::write sends them once, to standard
 * error or to the named file, and lets refuse_run send them before it ends the run.
 */
#include "driver/coverage_report.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/diagnostics.hpp"

void CoverageReport::write() {
  if (!wanted_ || written_) return;
  written_ = true;
  // Puts pending progress lines ahead of the report.
  std::fflush(stdout);
  if (destination_.empty()) {
    for (const std::string& line : lines_) meridox::warn(line);
    return;
  }
  auto fail = [this] {
    meridox::fail("cannot write " + destination_ + ": " + std::strerror(errno));
  };
  std::FILE* out = std::fopen(destination_.c_str(), "w");
  if (out == nullptr) fail();
  for (const std::string& line : lines_) {
    if (std::fputs(line.c_str(), out) < 0 || std::fputc('\n', out) == EOF) fail();
  }
  // Buffered text may reach the disk only here, so a full disk can show up first at the close.
  if (std::fclose(out) != 0) fail();
}

void refuse_run(CoverageReport& report, const std::string& message) {
  report.write();
  std::fflush(stdout);
  meridox::fail(message);
}

void note_network(CoverageReport& report, const char* side, const std::string& path,
                  int32_t proteins, int32_t interactions) {
  report.add(std::string("network ") + side + " " + path + ": " + std::to_string(proteins) + " proteins, " +
             std::to_string(interactions) + " interactions");
}
