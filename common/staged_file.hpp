// A file written beside its final name and put in place only when complete.
//
// The text goes to "NAME.tmp.PID" in the same folder (or the hidden
// ".NAME.tmp.PID", on asking); commit() renames it to
// NAME, so NAME is never seen half-written and an earlier NAME stays as it
// was until then. A staged file that is not committed is removed when the
// object goes away, or when the process is stopped by SIGINT or SIGTERM.
// Nothing here ends the process: every failure is returned with its reason,
// and callers decide what it means.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace meridox {

class StagedFile {
 public:
  StagedFile() = default;
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // Creates the temporary file for `name`, a hidden one when `hidden`; false
  // (with error()) when it cannot.
  bool open(const std::string& name, bool hidden = false);
  // The stream to write to while the file is open.
  std::FILE* stream() { return stream_; }
  // Writes `text`; false (with error()) when it could not be written.
  bool write(std::string_view text);
  // Flushes and closes the temporary file; false (with error()) when anything
  // written so far did not reach it. The file then waits for commit().
  bool finish();
  // Renames the finished temporary file to the final name; false (with error()).
  bool commit();
  // Removes the temporary file unless it was committed.
  void discard();

  const std::string& name() const { return name_; }
  // The temporary file, while there is one (empty otherwise): where a
  // program that writes the file by itself is told to write it.
  const std::string& temporary() const { return temp_; }
  // Why the last operation failed.
  const std::string& error() const { return error_; }

 private:
  bool failed(int error_number);

  std::string name_;             // the final name
  std::string temp_;             // the temporary file beside it; empty when there is none
  std::FILE* stream_ = nullptr;  // open on temp_ until finish()
  int signal_slot_ = -1;         // temp_'s slot in the table of files removed on a signal
  std::string error_;            // reason of the last failure
};

// Whether a staged file can be put at `name`, checked before the work that
// makes it: a file can be made in its folder, and `name` is not a folder.
// False, with the reason in `error`, when it cannot.
bool can_stage(const std::string& name, std::string& error);

}  // namespace meridox
