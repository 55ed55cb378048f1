// A program's option table: each line names an option (see option_scanner.hpp
// for the grammar) and says where its value goes in the program's options
// struct. A program states its table, for example
//
//   const std::vector<Option<RunOptions>> table = {
//       text("workdir", 'C', &RunOptions::workdir),
//       flag("quiet", 'q', &RunOptions::quiet),
//       whole("moves", 0, &RunOptions::moves, 1),
//   };
//
// and reads its command line with read_args(args, table, options).
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/number_parsing.hpp"
#include "common/option_scanner.hpp"

namespace meridox {

template <class O>
struct Option {
  OptionName name;
  // Puts `value` into the options: "" or the error. `spelling` is the option
  // as written ("-C" or "--workdir"); `value` is "" for a flag and for an
  // optional value not given.
  std::function<std::string(O& options, const std::string& spelling, const std::string& value)>
      set;
};

// A flag: sets the field to true.
template <class O>
Option<O> flag(std::string_view name, char letter, bool O::*field) {
  return {{name, letter, OptionValue::none},
          [field](O& o, const std::string&, const std::string&) {
            o.*field = true;
            return std::string();
          }};
}

// A value taken as given (a file name, a word).
template <class O>
Option<O> text(std::string_view name, char letter, std::string O::*field) {
  return {{name, letter, OptionValue::required},
          [field](O& o, const std::string&, const std::string& value) {
            o.*field = value;
            return std::string();
          }};
}

// An option whose value is optional (--name or --name=VALUE): the field holds
// "" for --name alone, the value otherwise, and stays empty when not given.
template <class O>
Option<O> optional_text(std::string_view name, char letter,
                        std::optional<std::string> O::*field) {
  return {{name, letter, OptionValue::optional},
          [field](O& o, const std::string&, const std::string& value) {
            o.*field = value;
            return std::string();
          }};
}

// A whole number from `min` to `max`.
template <class O, class Int>
Option<O> whole(std::string_view name, char letter, Int O::*field,
                std::type_identity_t<Int> min = std::numeric_limits<Int>::min(),
                std::type_identity_t<Int> max = std::numeric_limits<Int>::max()) {
  static_assert(std::is_integral_v<Int> && !std::is_same_v<Int, bool>);
  return {{name, letter, OptionValue::required},
          [field, min, max](O& o, const std::string& spelling, const std::string& value) {
            if constexpr (std::is_unsigned_v<Int>) {
              uint64_t read = 0;
              std::string error = read_unsigned_option(spelling, value, min, max, read);
              if (error.empty()) o.*field = static_cast<Int>(read);
              return error;
            } else {
              int64_t read = 0;
              std::string error = read_integer_option(spelling, value, min, max, read);
              if (error.empty()) o.*field = static_cast<Int>(read);
              return error;
            }
          }};
}

// A finite number of the given sign.
template <class O>
Option<O> number(std::string_view name, char letter, double O::*field,
                 NumberSign sign = NumberSign::any) {
  return {{name, letter, OptionValue::required},
          [field, sign](O& o, const std::string& spelling, const std::string& value) {
            return read_number_option(spelling, value, sign, o.*field);
          }};
}

// Any other option: `set` reads the value itself, as Option::set does.
template <class O>
Option<O> custom(std::string_view name, char letter, OptionValue takes,
                 std::string (*set)(O&, const std::string&, const std::string&)) {
  return {{name, letter, takes}, set};
}

namespace option_table_detail {

template <class O>
std::vector<OptionName> names_of(const std::vector<Option<O>>& table) {
  std::vector<OptionName> names;
  for (const Option<O>& o : table) names.push_back(o.name);
  return names;
}

// Puts the scanned values into `options`; the scan's own error comes first.
template <class O>
void apply(const std::vector<Option<O>>& table, ScannedArgs& scanned, O& options) {
  for (const ScannedOption& s : scanned.options) {
    std::string error = table[s.index].set(options, s.spelling, s.value);
    if (scanned.error.empty()) scanned.error = std::move(error);
  }
}

}  // namespace option_table_detail

// Scans `args` (the arguments after the program's name) and fills `options`.
template <class O>
ScannedArgs read_args(std::span<const std::string> args, const std::vector<Option<O>>& table,
                      O& options) {
  const std::vector<OptionName> names = option_table_detail::names_of(table);
  ScannedArgs scanned = scan_args(args, names);
  option_table_detail::apply(table, scanned, options);
  return scanned;
}

template <class O>
struct Command {
  std::string_view name;
  std::vector<Option<O>> options;
};

// As read_args, for a program whose first argument names one of `commands`.
template <class O>
ScannedArgs read_command_args(std::span<const std::string> args,
                              const std::vector<Command<O>>& commands, O& options) {
  std::vector<CommandOptions> tables;
  for (const Command<O>& c : commands) {
    tables.push_back({c.name, option_table_detail::names_of(c.options)});
  }
  ScannedArgs scanned = scan_command_args(args, tables);
  for (const Command<O>& c : commands) {
    if (c.name == scanned.command) option_table_detail::apply(c.options, scanned, options);
  }
  return scanned;
}

}  // namespace meridox
