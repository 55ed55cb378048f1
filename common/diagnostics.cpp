/*
 * Formats messages for standard error and ends the process on failure. The fail_ functions build
 * their text and pass it to fail(), which prints through warn() and then calls the handler or
 * exits.
 */
#include "common/diagnostics.hpp"

#include <cstdio>
#include <cstdlib>

namespace meridox {

namespace {
std::string& name_storage() {
  // Built on first use, so the name is ready even for code that runs during static initialisation.
  static std::string name = "meridox";
  return name;
}
}  // namespace

void set_program_name(std::string_view name) { name_storage() = std::string(name); }

const std::string& program_name() { return name_storage(); }

void warn(std::string_view message) {
  // A string_view need not end in a null byte, hence the explicit length.
  std::fprintf(stderr, "%s: %.*s\n", program_name().c_str(), static_cast<int>(message.size()),
               message.data());
}

namespace {
FailureHandler failure_handler = nullptr;
}

void set_failure_handler(FailureHandler handler) { failure_handler = handler; }

void fail(std::string_view message, int status) {
  std::fflush(stdout);
  warn(message);
  if (failure_handler != nullptr) failure_handler(status);
  std::exit(status);
}

std::string cannot_open_text(std::string_view path, std::string_view reason) {
  return "cannot open " + std::string(path) + ": " + std::string(reason);
}

void fail_to_open(std::string_view path, std::string_view reason) {
  fail(cannot_open_text(path, reason));
}

void fail_at(std::string_view file, long line, std::string_view what) {
  fail(std::string(file) + ":" + std::to_string(line) + ": " + std::string(what));
}

}  // namespace meridox
