// The page's own style and scripts (report/page/), compiled in from their
// files by report/embed_page_files.cmake.
#pragma once

namespace meridox::report {

extern const char kPageStyle[];   // report/page/report.css
extern const char kPageHead[];    // report/page/head.js: error hooks, run before the libraries
extern const char kPageScript[];  // report/page/report.js: draws the page from its data

}  // namespace meridox::report
