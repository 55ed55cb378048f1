// Numbers read from text that must be the number and nothing else, and the
// one wording used when an option's value is not the number asked for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace meridox {

// The whole text as a signed decimal integer ("-12", "0"; no '+', no blanks).
bool parse_integer(std::string_view text, int64_t& value);

// The whole text as a non-negative decimal integer (digits only).
bool parse_unsigned(std::string_view text, uint64_t& value);

// The whole text as a finite double: decimals, exponents, a leading sign and
// hexadecimal forms are read; blanks, infinities, NaN and values beyond the
// range of a double are not.
bool parse_finite(std::string_view text, double& value);

// Which doubles an option accepts.
enum class NumberSign { any, non_negative, positive };

// The option readers: "" with `value` set, or the error text
//   option NAME needs NUMBER-KIND, not 'TEXT'
// where NUMBER-KIND is "a whole number", "a whole number from MIN to MAX",
// "a whole number of MIN or more", "a number", "a number of 0 or more" or
// "a number above 0". `option` is the option as it was written ("--moves").
std::string read_integer_option(std::string_view option, std::string_view text, int64_t min,
                                int64_t max, int64_t& value);
std::string read_unsigned_option(std::string_view option, std::string_view text, uint64_t min,
                                 uint64_t max, uint64_t& value);
std::string read_number_option(std::string_view option, std::string_view text, NumberSign sign,
                               double& value);

}  // namespace meridox
