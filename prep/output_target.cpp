/*
 * Sends a result to standard output when the path is empty, and otherwise through a staged file;
 * every failure to write ends in fail_writing().
 */
#include "prep/output_target.hpp"

#include <cerrno>
#include <cstring>

#include "common/diagnostics.hpp"

namespace meridox::prep {

void OutputTarget::check() {
  std::string reason;
  if (!path_.empty() && !can_stage(path_, reason)) fail_writing(reason);
}

std::FILE* OutputTarget::open() {
  if (path_.empty()) return stdout;
  if (!staged_.open(path_, true)) fail_writing(staged_.error());
  return staged_.stream();
}

void OutputTarget::fail_writing(const std::string& reason) {
  staged_.discard();
  if (path_.empty()) fail("cannot write standard output");
  fail("cannot write " + path_ + ": " + reason);
}

void OutputTarget::finish() {
  if (path_.empty()) {
    if (std::fflush(stdout) != 0) fail_writing(std::strerror(errno));
    return;
  }
  // The || stops at the first failure, so commit() is reached only after staged_.finish() has
  // succeeded.
  if (!staged_.finish() || !staged_.commit()) fail_writing(staged_.error());
}

}  // namespace meridox::prep
