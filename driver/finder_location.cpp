#include "driver/finder_location.hpp"

#include <filesystem>
#include <system_error>

#include "common/program_location.hpp"

namespace fs = std::filesystem;

namespace {

constexpr char kFinderName[] = "CFinder_commandline";

}  // namespace

std::string choose_finder(const RunOptions& options) {
  if (!options.finder.empty()) return options.finder;
  const std::string local = std::string("./") + kFinderName;
  std::error_code ec;
  if (fs::exists(local, ec)) return local;
  const fs::path folder = meridox::own_folder();
  if (!folder.empty() && fs::exists(folder / kFinderName, ec)) {
    return (folder / kFinderName).string();
  }
  return local;
}
