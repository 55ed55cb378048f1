#include "common/result_file.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/diagnostics.hpp"

std::vector<ResultFile*> ResultFile::open_files_;

ResultFile::ResultFile(const char* name) {
  open_files_.push_back(this);
  if (!staged_.open(name)) fail(staged_.error());
}

ResultFile::~ResultFile() {
  open_files_.erase(std::find(open_files_.begin(), open_files_.end(), this));
}

void ResultFile::fail(const std::string& reason) {
  // Ending the process skips destructors: remove every temporary file here.
  for (ResultFile* file : open_files_) file->staged_.discard();
  meridox::fail("cannot write " + staged_.name() + ": " + reason);
}

void ResultFile::fail_with_errno() {
  const int error_number = errno;
  fail(error_number != 0 ? std::strerror(error_number) : "write error");
}

void ResultFile::finish() {
  if (!staged_.finish()) fail(staged_.error());
}

void ResultFile::commit_together(std::initializer_list<ResultFile*> files) {
  for (ResultFile* file : files) file->finish();
  // A rename onto a folder fails; find that before the first file is replaced.
  for (ResultFile* file : files) {
    struct stat info;
    if (stat(file->staged_.name().c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
      file->fail(std::strerror(EISDIR));
    }
  }
  // A rename can still fail once an earlier one has replaced its result; the
  // results already put in place are then removed again, so that no file of
  // this run is left beside the other file of an earlier run.
  std::string replaced;  // the results put in place so far
  for (ResultFile* file : files) {
    if (file->staged_.commit()) {
      replaced += (replaced.empty() ? "" : ", ") + file->staged_.name();
      continue;
    }
    std::string reason = file->staged_.error();
    if (!replaced.empty()) {
      for (ResultFile* done : files) {
        if (done == file) break;
        std::remove(done->staged_.name().c_str());
      }
      reason += " (" + replaced + " of this run removed again: the results would disagree)";
    }
    file->fail(reason);
  }
}

void ResultFile::check_writable(const std::string& name) {
  std::string reason;
  if (!meridox::can_stage(name, reason)) meridox::fail("cannot write " + name + ": " + reason);
}
