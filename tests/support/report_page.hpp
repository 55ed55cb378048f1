// Test support for the HTML report pages: whether the browser libraries are
// beside the programs, and a page's self-test as headless Chromium runs it
// with networking off.
#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// Why report pages cannot be tested here ("" when they can): the browser
// libraries of `make report-libs` are not beside `program`, or chromium is
// not installed.
std::string report_pages_unavailable(const std::string& program);

// Opens `page` in headless Chromium at #selftest=QUERY (networking off: every
// request goes to a closed port) and returns the JSON the page's self-test
// writes into #selftest-result, or "" with `error` set.
std::string page_self_test(const std::filesystem::path& page, const std::string& query,
                           std::string& error);

}  // namespace testing_support
