// Where a converter's result goes: standard output, or the file of -o.
//
// The file is written beside its name, as the hidden ".NAME.tmp.PID", and
// renamed to NAME once complete (common/staged_file.hpp), so that a failing
// conversion leaves an earlier NAME as it was. The converters write only
// once the whole input has been read and checked; check() tells before the
// reading whether the file can be made at all.
#pragma once

#include <cstdio>
#include <string>

#include "common/staged_file.hpp"

namespace meridox::prep {

class OutputTarget {
 public:
  // Standard output for an empty `path`.
  explicit OutputTarget(std::string path) : path_(std::move(path)) {}

  // Ends the run with "cannot write PATH: REASON" when the file cannot be made.
  void check();
  // Starts writing; the stream to write to.
  std::FILE* open();
  // Ends the run with "cannot write NAME: REASON", leaving no file behind.
  [[noreturn]] void fail_writing(const std::string& reason);
  // Puts the written text in place.
  void finish();

 private:
  std::string path_;   // the file of -o; empty: standard output
  StagedFile staged_;  // its temporary file while written
};

}  // namespace meridox::prep
