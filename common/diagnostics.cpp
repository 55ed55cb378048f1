#include "common/diagnostics.hpp"

#include <cstdio>
#include <cstdlib>

namespace meridox {

namespace {
std::string& name_storage() {
  static std::string name = "meridox";
  return name;
}
}  // namespace

void set_program_name(std::string_view name) { name_storage() = std::string(name); }

const std::string& program_name() { return name_storage(); }

void warn(std::string_view message) {
  std::fprintf(stderr, "%s: %.*s\n", program_name().c_str(), static_cast<int>(message.size()),
               message.data());
}

void fail(std::string_view message, int status) {
  std::fflush(stdout);
  warn(message);
  std::exit(status);
}

}  // namespace meridox
