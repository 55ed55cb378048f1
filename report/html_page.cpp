/*
 * Assembles a report as one self-contained HTML string, with style, libraries, data and page
 * script all inlined, and writes it to disk. Text is treated according to where it lands: the
 * title is escaped, licence texts are broken up so they cannot close a comment, and code is
 * refused if it could end its script element. libraries_or_fail() supplies the libraries that
 * html_page() embeds, and write_page() stores the finished string.
 */
#include "report/html_page.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "common/diagnostics.hpp"
#include "common/result_file.hpp"
#include "report/json_text.hpp"
#include "report/page_files.hpp"

namespace meridox::report {

namespace {

std::string lower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which
  // bytes above 0x7f would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string html_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A licence inside an HTML comment: "--" cannot end the comment early.
std::string comment_safe(std::string text) {
  // The search resumes at the replaced spot, not after it, so runs of dashes are caught: "---"
  // becomes "- --" and then "- - -".
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) {
    text.replace(at, 2, "- -");
  }
  return text;
}

// The script element holding `code`, refused when the code could end it.
std::string script_element(const std::string& name, const std::string& code) {
  // HTML matches tag names without regard to case, so "</SCRIPT" must be found too. Only the copy
  // is folded; the code goes out unchanged. "<!--" is refused because it can make the parser pass
  // over a later closing tag.
  const std::string folded = lower(code);
  if (folded.find("</script") != std::string::npos || folded.find("<!--") != std::string::npos) {
    fail("the browser library " + name + " holds \"</script\" or \"<!--\" and cannot be inlined");
  }
  return "<script>" + code + "</script>\n";
}

std::string library_list(const ReportLibraries& libraries) {
  std::vector<std::string> items;
  for (const BrowserLibrary& lib : libraries.libraries) {
    items.push_back(json_object({{"name", json_string(lib.name)},
                                 {"version", json_string(lib.version)},
                                 {"licence", json_string(lib.licence)}}));
  }
  return json_list(items);
}

}  // namespace

std::string html_page(const std::string& title, const std::string& data_json,
                      const ReportLibraries& libraries) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" + html_escaped(title) + "</title>\n<style>\n" + kPageStyle + "</style>\n";
  // The error hooks run first, so that the self-test sees the libraries' errors too.
  page += script_element("page-head", kPageHead);
  // Libraries keep the order of the list, and since inline scripts run as they are met, one that
  // depends on another must come after it.
  for (const BrowserLibrary& lib : libraries.libraries) {
    page += "<!-- " + lib.name + " " + lib.version + " (" + lib.licence + ")\n" +
            comment_safe(lib.licence_text) + "-->\n";
    page += script_element(lib.name, lib.code);
  }
  page += "<script type=\"application/json\" id=\"meridox-libraries\">" +
          library_list(libraries) + "</script>\n";
  page += "<script type=\"application/json\" id=\"meridox-data\">" + data_json + "</script>\n";
  page += "</head>\n<body>\n<div id=\"app\"></div>\n";
  // Placed last so that the "app" element and both JSON blocks already exist when the page script
  // runs.
  page += script_element("page", kPageScript);
  return page + "</body>\n</html>\n";
}

void write_page(const std::string& path, const std::string& page) {
  ResultFile file(path.c_str());
  // check() is given a printf-style result, so a short write is turned into -1, the negative value
  // such calls return on failure.
  file.check(std::fwrite(page.data(), 1, page.size(), file.stream()) == page.size() ? 0 : -1);
  file.commit();
}

ReportLibraries libraries_or_fail(const std::string& option) {
  ReportLibraries libraries = load_report_libraries();
  // Tested before the general case, because this one error has its own, longer message; any other
  // error is reported as it stands, after the option's name.
  if (libraries.error == "not found") fail(missing_libraries_message(option));
  if (!libraries.error.empty()) fail(option + ": " + libraries.error);
  return libraries;
}

}  // namespace meridox::report
