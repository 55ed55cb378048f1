/*
 * Follows Linux's /proc/self/exe link to the running executable and drops its file name, without
 * throwing.
 */
#include "common/program_location.hpp"

#include <system_error>

namespace meridox {

std::filesystem::path own_folder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace meridox
