// The browser libraries a report page inlines (Cytoscape.js, Vega, Vega-Lite,
// vega-embed), as `make report-libs` fetched and checked them. They are not
// part of the build: a program without them writes no page.
//
// Looked for in the folder named by the environment variable
// MERIDOX_REPORT_LIBS when it is set, else in report-libs/ beside the
// program (a build folder), else in ../share/meridox/report-libs from it
// (an installation). A folder counts only when its libraries.txt, which the
// fetch writes last, is there.
#pragma once

#include <string>
#include <vector>

namespace meridox::report {

struct BrowserLibrary {
  std::string name;
  std::string version;
  std::string licence;       // its SPDX name
  std::string code;          // the script, inlined as it was fetched
  std::string licence_text;  // the package's LICENSE file
};

struct ReportLibraries {
  std::vector<BrowserLibrary> libraries;  // in the order they are inlined
  std::string error;                      // empty when all were found
};

// The message refusing --html without the libraries.
std::string missing_libraries_message(const std::string& option);

ReportLibraries load_report_libraries();

}  // namespace meridox::report
