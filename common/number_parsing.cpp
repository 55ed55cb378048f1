/*
 * Converts text to numbers and accepts a conversion only when it uses up the whole text. The three
 * parsers answer yes or no and may leave a partial result behind; the option readers therefore
 * parse into a local variable, check the range or sign, and then either set the caller's value or
 * word the error. Signed and unsigned options share one template, which is given the matching
 * parser.
 */
#include "common/number_parsing.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace meridox {

bool parse_integer(std::string_view text, int64_t& value) {
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, value);
  // from_chars stops at the first character that does not fit and still stores what it read: "12x"
  // sets value to 12, and end != last refuses it.
  return !text.empty() && ec == std::errc() && end == last;
}

bool parse_unsigned(std::string_view text, uint64_t& value) {
  if (text.empty() || text.front() == '-') return false;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, value);
  return ec == std::errc() && end == last;
}

bool parse_finite(std::string_view text, double& value) {
  // strtod would skip leading white space, so it is refused here; '\t' to '\r' covers tab, line
  // feed, vertical tab, form feed and carriage return.
  if (text.empty() || text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')) {
    return false;
  }
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  // from_chars also reads "inf" and "nan" in full, hence isfinite.
  if (ec == std::errc() && end == last) return std::isfinite(value);
  // Forms that from_chars leaves to strtod: a leading '+', hexadecimal
  // numbers, and values beyond the range of a double.
  const std::string copy(text);
  char* stop = nullptr;
  value = std::strtod(copy.c_str(), &stop);
  // "0x10", where from_chars stopped after the 0, gives 16; "1e999" gives infinity and is refused.
  // A NUL inside the text ends strtod's reading short of copy.size(), so that is refused as well.
  return stop == copy.c_str() + copy.size() && std::isfinite(value);
}

namespace {

std::string needs(std::string_view option, std::string_view kind, std::string_view text) {
  return "option " + std::string(option) + " needs " + std::string(kind) + ", not '" +
         std::string(text) + "'";
}

template <class Int>
std::string whole_number_kind(Int min, Int max) {
  // A limit of the type itself counts as no bound, except that an unsigned minimum is always
  // stated: 0 with the largest maximum gives "a whole number of 0 or more".
  const bool bounded_below = std::is_unsigned_v<Int> || min != std::numeric_limits<Int>::min();
  const bool bounded_above = max != std::numeric_limits<Int>::max();
  if (bounded_below && bounded_above) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  }
  if (bounded_below) return "a whole number of " + std::to_string(min) + " or more";
  if (bounded_above) return "a whole number of " + std::to_string(max) + " or less";
  return "a whole number";
}

// Reads a whole number of [min, max] by `parse` into `value`: "" when it is
// one, else the message; `value` is set only on success.
template <class Int>
std::string read_whole_option(std::string_view option, std::string_view text, Int min, Int max,
                              Int& value, bool (*parse)(std::string_view, Int&)) {
  Int read = 0;
  if (!parse(text, read) || read < min || read > max) {
    return needs(option, whole_number_kind(min, max), text);
  }
  value = read;
  return "";
}

}  // namespace

std::string read_integer_option(std::string_view option, std::string_view text, int64_t min,
                                int64_t max, int64_t& value) {
  return read_whole_option(option, text, min, max, value, parse_integer);
}

std::string read_unsigned_option(std::string_view option, std::string_view text, uint64_t min,
                                 uint64_t max, uint64_t& value) {
  return read_whole_option(option, text, min, max, value, parse_unsigned);
}

std::string read_number_option(std::string_view option, std::string_view text, NumberSign sign,
                               double& value) {
  double read = 0;
  const bool ok = parse_finite(text, read) &&
                  (sign == NumberSign::any || (sign == NumberSign::non_negative && read >= 0) ||
                   (sign == NumberSign::positive && read > 0));
  if (!ok) {
    return needs(option,
                 sign == NumberSign::any            ? "a number"
                 : sign == NumberSign::non_negative ? "a number of 0 or more"
                                                    : "a number above 0",
                 text);
  }
  value = read;
  return "";
}

}  // namespace meridox
