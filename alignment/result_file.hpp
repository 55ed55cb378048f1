// Writing a result file completely or not at all.
//
// The text goes to a temporary file beside the result ("NAME.tmp.PID"), which
// replaces the result only when everything was written and closed without
// error. On any failure the temporary file is removed, the run ends with a
// message naming the result file, and an earlier result stays as it was.
#pragma once

#include <cstdio>
#include <string>

class ResultFile {
 public:
  // Opens the temporary file for `name`; ends the run when it cannot be created.
  explicit ResultFile(const char* name);
  ~ResultFile();
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  // The stream to write the result to.
  std::FILE* stream() { return stream_; }
  // Ends the run when a write to stream() returned `result` < 0.
  void check(int result) {
    if (result < 0) fail_with_errno();
  }
  // Closes the temporary file and puts it in place of the result; ends the run
  // when anything could not be written.
  void commit();

 private:
  [[noreturn]] void fail(const std::string& reason);
  [[noreturn]] void fail_with_errno();

  std::string name_;              // the result file
  std::string temp_;              // the temporary file beside it
  std::FILE* stream_ = nullptr;   // open on temp_ until commit
};
