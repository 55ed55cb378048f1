#include "prep/written_names.hpp"

namespace meridox::prep {

namespace {

// What the byte is called in a message; nullptr for a byte a name may hold.
const char* unwritable(char c) {
  switch (c) {
    case '\0': return "a NUL byte";
    case ' ': return "a blank";
    case '\t': return "a tab";
    case '\n': return "a line feed";
    case '\v': return "a vertical tab";
    case '\f': return "a form feed";
    case '\r': return "a carriage return";
    default: return nullptr;
  }
}

// The name with its control bytes written as C escapes.
std::string shown(std::string_view name) {
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\v') {
      text += "\\v";
    } else if (c == '\f') {
      text += "\\f";
    } else if (c == '\r') {
      text += "\\r";
    } else if (c == '\t') {
      text += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 15];
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

std::string name_problem(std::string_view name) {
  for (const char c : name) {
    // Only bytes up to the blank need a look.
    if (static_cast<unsigned char>(c) > ' ') continue;
    const char* what = unwritable(c);
    if (what == nullptr) continue;
    return "the name '" + shown(name) + "' holds " + what + ", which " +
           (c == '\0' ? std::string("meridox's readers refuse in a name")
                      : std::string("meridox's readers take for white space: it would be read as two names"));
  }
  return "";
}

std::string first_name_problem(std::string_view name) {
  if (!name.empty() && name.front() == '#') {
    return "the first name '" + shown(name) +
           "' begins with '#', which meridox's readers refuse as a comment line in a network file";
  }
  return name_problem(name);
}

}  // namespace meridox::prep
