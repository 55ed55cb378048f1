/*
 * Builds JSON as plain strings from the inside out: scalars become text first, then lists and
 * objects join finished pieces without parsing or checking them.
 */
#include "report/json_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace meridox::report {

std::string json_string(std::string_view text) {
  std::string out = "\"";
  char previous = 0;
  for (char c : text) {
    // Unsigned, so that bytes from 0x80 up are not negative and mistaken for control bytes; they
    // pass through unchanged, which keeps UTF-8 text intact.
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      // Escapes the slash only directly after '<'; "a/b" stays as it is.
      case '/': out += previous == '<' ? "\\/" : "/"; break;
      default:
        if (u < 0x20 || u == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", u);
          out += buf;
        } else {
          out += c;
        }
    }
    previous = c;
  }
  return out + "\"";
}

std::string json_number(double value) {
  if (!std::isfinite(value)) return "null";
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : "null";
}

std::string json_list(const std::vector<std::string>& values) {
  std::string out = "[";
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) out += ',';
    out += values[k];
  }
  return out + "]";
}

// Names are escaped here, but values are inserted as given, so a string value must already have
// gone through json_string. Repeated names are all kept.
std::string json_object(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string out = "{";
  for (std::size_t k = 0; k < members.size(); ++k) {
    if (k > 0) out += ',';
    out += json_string(members[k].first) + ":" + members[k].second;
  }
  return out + "}";
}

std::string json_strings(const std::vector<std::string>& values) {
  std::string out = "[";
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (k > 0) out += ',';
    out += json_string(values[k]);
  }
  return out + "]";
}

}  // namespace meridox::report
