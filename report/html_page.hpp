// A report page in one file: the browser libraries, the page's own style and
// script, and the report's data, all inlined, so that the page fetches
// nothing when it opens (it works offline and as an e-mail attachment).
//
// The data is one JSON object (json_text.hpp) in the element
// <script type="application/json" id="meridox-data">; the page's script
// (report/page/report.js) draws whichever parts it holds: "alignment"
// (meridox-eval), "classes" (meridox-multi), "runs" (the workflow's pairs).
#pragma once

#include <string>

#include "report/report_libraries.hpp"

namespace meridox::report {

// The page. `title` is plain text. Ends the run with a message when a
// library could close its script element early.
std::string html_page(const std::string& title, const std::string& data_json,
                      const ReportLibraries& libraries);

// Writes `page` to `path` whole or not at all.
void write_page(const std::string& path, const std::string& page);

// Loads the libraries or ends the run with missing_libraries_message(option):
// called before any work, so that a refused --html costs nothing.
ReportLibraries libraries_or_fail(const std::string& option);

}  // namespace meridox::report
