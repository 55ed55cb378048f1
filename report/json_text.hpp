// JSON text of the data a report page carries, safe to place inside an HTML
// script element: "</" is written "<\/", so no value can close the element.
#pragma once

#include <string>
#include <type_traits>
#include <string_view>
#include <utility>
#include <vector>

namespace meridox::report {

// `text` as a quoted JSON string; control bytes as \u00XX.
std::string json_string(std::string_view text);

// A number in the fewest digits that read back as the same double; null for
// NaN and infinities.
std::string json_number(double value);

// A list or an object of values already in JSON.
std::string json_list(const std::vector<std::string>& values);
std::string json_object(const std::vector<std::pair<std::string, std::string>>& members);

// A list of numbers (integers written as such).
template <class Numbers>
std::string json_numbers(const Numbers& values) {
  std::string out = "[";
  for (const auto& v : values) {
    if (out.size() > 1) out += ',';
    if constexpr (std::is_integral_v<std::decay_t<decltype(v)>>) {
      out += std::to_string(v);
    } else {
      out += json_number(static_cast<double>(v));
    }
  }
  return out + "]";
}

// A list of strings.
std::string json_strings(const std::vector<std::string>& values);

}  // namespace meridox::report
