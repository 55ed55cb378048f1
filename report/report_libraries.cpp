/*
 * Finds the folder that holds the browser libraries and reads each script with its licence text
 * into memory. load_report_libraries takes the first candidate folder with a libraries.txt, and
 * load_from then reads what that list names. Failures come back as text in the error field.
 */
#include "report/report_libraries.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/program_location.hpp"

namespace meridox::report {

namespace {

namespace fs = std::filesystem;

bool read_file(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return static_cast<bool>(in) || in.eof();
}

// The folders tried, first match wins.
std::vector<fs::path> candidate_folders() {
  // A non-empty variable replaces the other places instead of going before them, so a wrong folder
  // there is not made up for by an installed one.
  if (const char* chosen = std::getenv("MERIDOX_REPORT_LIBS"); chosen && *chosen) {
    return {fs::path(chosen)};
  }
  const fs::path own = own_folder();
  if (own.empty()) return {};
  return {own / "report-libs", own / ".." / "share" / "meridox" / "report-libs"};
}

// Reads the libraries that `folder`/libraries.txt lists; an error names what lacks.
ReportLibraries load_from(const fs::path& folder) {
  ReportLibraries out;
  std::string list;
  read_file(folder / "libraries.txt", list);
  std::istringstream lines(list);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    BrowserLibrary lib;
    std::string integrity, file;
    // A line needs five fields or it is skipped; integrity and file are read only to reach the
    // licence after them, as the paths are built from the name.
    if (!(fields >> lib.name >> lib.version >> integrity >> file >> lib.licence)) continue;
    const fs::path script = folder / (lib.name + ".js");
    if (!read_file(script, lib.code) || !read_file(folder / (lib.name + ".LICENSE"),
                                                      lib.licence_text)) {
      out.error = "cannot read " + script.string();
      // Libraries read before this one stay in the result, so a filled list does not mean success.
      return out;
    }
    out.libraries.push_back(std::move(lib));
  }
  if (out.libraries.empty()) {
    out.error = "no libraries listed in " + (folder / "libraries.txt").string();
  }
  return out;
}

}  // namespace

std::string missing_libraries_message(const std::string& option) {
  return option +
         " needs the browser libraries, which are not installed: run `make report-libs` in "
         "the source tree (it fetches them from the npm registry), then `make` or `make "
         "install` again";
}

ReportLibraries load_report_libraries() {
  for (const fs::path& folder : candidate_folders()) {
    std::error_code ec;
    if (fs::is_regular_file(folder / "libraries.txt", ec)) return load_from(folder);
  }
  ReportLibraries none;
  none.error = "not found";
  return none;
}

}  // namespace meridox::report
