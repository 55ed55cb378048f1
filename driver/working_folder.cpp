#include "driver/working_folder.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/diagnostics.hpp"
#include "driver/state/run_state.hpp"

namespace fs = std::filesystem;

namespace {

void make_absolute(std::string& path) {
  if (!path.empty() && path[0] != '/') path = fs::absolute(path).string();
}

}  // namespace

void anchor_paths(RunOptions& options) {
  if (options.workdir.empty()) return;
  for (std::string& file : options.files) make_absolute(file);
  const fs::path folder = fs::absolute(options.workdir);
  if (options.ontology.empty()) options.ontology = (folder / ontology_file).string();
  if (options.associations.empty()) {
    options.associations = (folder / gene_association_file).string();
  }
  make_absolute(options.ontology);
  make_absolute(options.associations);
  make_absolute(options.finder);
  make_absolute(options.report_file);
}

namespace {

// Ends the run unless a file can be made in the current folder, the working
// folder `shown` names: the results are written there at the end, and a
// folder that takes none is better told before the work than after it.
void check_writable(const std::string& shown) {
  char probe[] = ".meridox-write-test-XXXXXX";
  const int fd = mkstemp(probe);
  if (fd < 0) meridox::fail("cannot write in the working folder " + shown + ": " + std::strerror(errno));
  close(fd);
  unlink(probe);
}

}  // namespace

void enter_working_folder(const std::string& folder) {
  if (folder.empty()) {
    check_writable(". (the current folder)");
    return;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) meridox::fail("cannot make the working folder " + folder + ": " + ec.message());
  if (chdir(folder.c_str()) != 0) {
    meridox::fail("cannot enter the working folder " + folder + ": " + std::strerror(errno));
  }
  check_writable(folder);
}
