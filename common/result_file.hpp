// Writing the result files completely or not at all.
//
// Each result goes to a temporary file beside it ("NAME.tmp.PID"). The files
// of one run replace the earlier results only when every one of them has been
// written and closed without error, so the nodes and edges files always come
// from the same run. On any failure the temporary files are removed, the run
// ends with a message naming the result file, and the earlier results stay as
// they were; only when a rename fails after an earlier one succeeded are the
// results already replaced removed (and named in the message) instead.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <vector>
#include <string>

#include "common/staged_file.hpp"

class ResultFile {
 public:
  // Opens the temporary file for `name`; ends the run when it cannot be created.
  explicit ResultFile(const char* name);
  ~ResultFile();
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  // The stream to write the result to.
  std::FILE* stream() { return staged_.stream(); }
  // Ends the run when a write to stream() returned `result` < 0.
  void check(int result) {
    if (result < 0) fail_with_errno();
  }
  // Closes the temporary file; ends the run when anything could not be written.
  void finish();
  // Finishes the file and puts it in place of the result.
  void commit() { commit_together({this}); }

  // Finishes every file, then puts each in place of its result; ends the run
  // (before anything is replaced) when one of them could not be written or
  // its result's name is taken by a folder.
  static void commit_together(std::initializer_list<ResultFile*> files);

  // Ends the run with "cannot write NAME: REASON" when no result can be put
  // at `name` (its folder takes no new file, or `name` is a folder): called
  // at the start, before the work whose result it is to hold.
  static void check_writable(const std::string& name);

 private:
  // Removes the temporary files of every result of the run and ends it with
  // "cannot write NAME: REASON".
  [[noreturn]] void fail(const std::string& reason);
  [[noreturn]] void fail_with_errno();

  meridox::StagedFile staged_;  // the temporary file and its final name
  static std::vector<ResultFile*> open_files_;  // every result file not yet destroyed
};
