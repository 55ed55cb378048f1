/*
 * Picks the finder's path by testing for files on disk, first in the working folder, then in this
 * program's own folder.
 */
#include "driver/finder_location.hpp"

#include <filesystem>
#include <system_error>

#include "common/finder_call.hpp"
#include "common/program_location.hpp"

namespace fs = std::filesystem;

using meridox::kDefaultFinder;
using meridox::kFinderName;

std::string choose_finder(const RunOptions& options) {
  if (!options.finder.empty()) return options.finder;
  const std::string local = kDefaultFinder;
  // The error_code overloads make a failed lookup count as absent instead of throwing.
  std::error_code ec;
  if (fs::exists(local, ec)) return local;
  const fs::path folder = meridox::own_folder();
  if (!folder.empty() && fs::exists(folder / kFinderName, ec)) {
    return (folder / kFinderName).string();
  }
  return local;
}
