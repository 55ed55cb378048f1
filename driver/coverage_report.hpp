// The coverage report of a run (--report): its lines, gathered stage by
// stage and written once, and the end of a run that the checks refuse.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The report's lines, gathered stage by stage and written once: on standard
// error (each line behind "meridox: ") or to a file.
class CoverageReport {
 public:
  // `wanted`: the report was asked for; `destination`: its file, empty for
  // standard error.
  CoverageReport(bool wanted, std::string destination)
      : wanted_(wanted), destination_(std::move(destination)) {}
  bool wanted() const { return wanted_; }
  void add(std::string line) { lines_.push_back(std::move(line)); }
  // Writes the lines when the report is wanted, the first time only. A file
  // that cannot be written ends the run (status 1).
  void write();

 private:
  bool wanted_;
  std::string destination_;
  std::vector<std::string> lines_;
  bool written_ = false;
};

// Ends the run with `message` (status 1), writing the report first.
[[noreturn]] void refuse_run(CoverageReport& report, const std::string& message);

// Notes a network's size for the report; `side` is "A" or "B".
void note_network(CoverageReport& report, const char* side, const std::string& path,
                  int32_t proteins, int32_t interactions);
