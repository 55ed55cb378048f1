/*
 * Tells whether report pages can be tested here, and runs a page's self-test in headless Chromium.
 * The page leaves its result in an element, Chromium prints the resulting DOM to standard output,
 * and the element's text is cut out and its entities decoded.
 */
#include "support/report_page.hpp"

#include "support/run_program.hpp"

namespace testing_support {

namespace {

std::string unescaped_text(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  // The ampersand comes last: "&amp;lt;" must become "&lt;", and decoding it first would let the
  // "&lt;" pass turn it into "<".
  for (const auto& [from, to] : entities) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
      text.replace(at, std::string(from).size(), to);
    }
  }
  return text;
}

}  // namespace

std::string report_pages_unavailable(const std::string& program) {
  const auto libraries = std::filesystem::path(program).parent_path() / "report-libs";
  if (!std::filesystem::exists(libraries / "libraries.txt")) {
    return "the browser libraries are not fetched (make report-libs)";
  }
  if (find_on_path("chromium").empty()) return "chromium is not installed";
  return "";
}

std::string page_self_test(const std::filesystem::path& page, const std::string& query,
                           std::string& error) {
  // Serves as both browser profile and working directory, so each call starts with no earlier
  // browser state and leaves nothing behind.
  TempDir profile;
  const RunResult res = run_program(
      find_on_path("chromium"),
      {"--headless", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
       "--disable-component-update", "--disable-sync", "--no-first-run",
       "--proxy-server=http://127.0.0.1:9", "--user-data-dir=" + profile.path().string(),
       "--virtual-time-budget=60000", "--dump-dom",
       "file://" + page.string() + "#selftest=" + query},
      profile.path());
  const std::string open = "<pre id=\"selftest-result\">";
  const auto start = res.out.find(open);
  // When the opening tag is missing, start is npos and this search finds nothing either.
  const auto end = res.out.find("</pre>", start);
  if (res.status != 0 || start == std::string::npos || end == std::string::npos) {
    error = "no self-test result (status " + std::to_string(res.status) + "): " + res.err;
    return "";
  }
  return unescaped_text(res.out.substr(start + open.size(), end - start - open.size()));
}

}  // namespace testing_support
