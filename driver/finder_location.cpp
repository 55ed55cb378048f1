#include "driver/finder_location.hpp"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr char kFinderName[] = "CFinder_commandline";

// The folder that holds this program's executable; empty when unknown.
fs::path own_folder() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

}  // namespace

std::string choose_finder(const RunOptions& options) {
  if (!options.finder.empty()) return options.finder;
  const std::string local = std::string("./") + kFinderName;
  std::error_code ec;
  if (fs::exists(local, ec)) return local;
  const fs::path folder = own_folder();
  if (!folder.empty() && fs::exists(folder / kFinderName, ec)) {
    return (folder / kFinderName).string();
  }
  return local;
}
