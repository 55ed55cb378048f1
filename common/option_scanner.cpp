/*
 * Sorts command-line arguments into options, positionals, a request and at most one error, then
 * turns request and error into an exit status. Both scan functions go through scan_from, which
 * looks each option up in one table and records its line there; scan_command_args first picks the
 * table by the first argument. A bad option does not stop the scan, so a later --help is still
 * seen. answer_command_line looks at the request before the error, which is what lets --help and
 * --version win.
 */
#include "common/option_scanner.hpp"

#include <algorithm>
#include <cstdio>

#include "common/diagnostics.hpp"

namespace meridox {

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// The line of `table` for `spelling` ("-x" or "--name"), or kNotFound.
std::size_t find_option(std::span<const OptionName> table, std::string_view spelling) {
  for (std::size_t k = 0; k < table.size(); ++k) {
    const OptionName& o = table[k];
    // Letters cannot be run together: "-xy" has more than two characters but no second '-', so
    // neither test matches it.
    if (spelling.size() == 2 && spelling[1] != '-' && o.letter == spelling[1]) return k;
    if (spelling.size() > 2 && spelling[1] == '-' && !o.name.empty() &&
        spelling.substr(2) == o.name) {
      return k;
    }
  }
  return kNotFound;
}

// What a scan sees of the other subcommands: their names and tables.
struct OtherCommands {
  std::span<const CommandOptions> commands;
  std::string_view current;
};

std::string unknown_option(std::string_view spelling, const OtherCommands& others) {
  for (const CommandOptions& c : others.commands) {
    if (c.name != others.current && find_option(c.table, spelling) != kNotFound) {
      return "option " + std::string(spelling) + " belongs to the " + std::string(c.name) +
             " command";
    }
  }
  return "unknown option " + std::string(spelling);
}

// Scans args[first..] into `out`; the first error found is kept.
void scan_from(std::span<const std::string> args, std::size_t first,
               std::span<const OptionName> table, const OtherCommands& others, ScannedArgs& out) {
  bool help = false, version = false, options_ended = false;
  std::vector<std::size_t> given(table.size(), 0);
  auto set_error = [&out](std::string error) {
    if (out.error.empty()) out.error = std::move(error);
  };
  for (std::size_t k = first; k < args.size(); ++k) {
    const std::string& arg = args[k];
    // Catches the empty argument and a lone "-" too, both shorter than two characters.
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      out.positionals.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    const bool is_long = arg[1] == '-';
    // Only long options are split at '='; "-x=3" keeps its whole text as the spelling and matches
    // no table line.
    const std::size_t eq = is_long ? arg.find('=') : std::string::npos;
    const std::string spelling = arg.substr(0, eq);
    const std::size_t line = find_option(table, spelling);
    // The table is asked first, so a program may give -h a meaning of its own. "--help=x" does not
    // count as a request for help.
    if (line == kNotFound && eq == std::string::npos && (arg == "-h" || arg == "--help")) {
      help = true;
      continue;
    }
    if (line == kNotFound && arg == "--version") {
      version = true;
      continue;
    }
    if (line == kNotFound) {
      set_error(unknown_option(spelling, others));
      continue;
    }
    ScannedOption found{line, spelling, ""};
    const OptionValue takes = table[line].value;
    if (eq != std::string::npos) {
      if (takes == OptionValue::none) {
        set_error("option " + spelling + " takes no value");
        continue;
      }
      found.value = arg.substr(eq + 1);
    } else if (takes == OptionValue::required) {
      if (k + 1 == args.size()) {
        set_error("option " + spelling + " needs a value");
        continue;
      }
      // Moving k past the value keeps it from being scanned as an option: when -o requires a
      // value, "-o --help" makes --help just that value.
      found.value = args[++k];
    }
    // Lets an optional value that was left out pass as empty, while "--name=" is refused.
    const bool value_given = eq != std::string::npos || takes == OptionValue::required;
    if (value_given && found.value.empty()) {
      set_error("option " + spelling + " needs a non-empty value");
      continue;
    }
    // Flags are not counted. An option with an optional value is, even when written without one.
    if (takes != OptionValue::none && ++given[line] > 1) {
      set_error("option " + spelling + " given twice");
      continue;
    }
    out.options.push_back(std::move(found));
  }
  if (help) {
    out.request = Request::help;
  } else if (version) {
    out.request = Request::version;
  }
}

}  // namespace

ScannedArgs scan_args(std::span<const std::string> args, std::span<const OptionName> table) {
  ScannedArgs out;
  scan_from(args, 0, table, OtherCommands{}, out);
  return out;
}

ScannedArgs scan_command_args(std::span<const std::string> args,
                              std::span<const CommandOptions> commands) {
  std::string names;
  for (const CommandOptions& c : commands) {
    // Three commands a, b and c give "a, b or c".
    if (!names.empty()) names += c.name == commands.back().name ? " or " : ", ";
    names += c.name;
  }
  ScannedArgs out;
  const CommandOptions* chosen = nullptr;
  if (!args.empty()) {
    for (const CommandOptions& c : commands) {
      if (args[0] == c.name) chosen = &c;
    }
  }
  if (chosen == nullptr) {
    // Without a command, only --help and --version make sense.
    scan_from(args, 0, {}, OtherCommands{}, out);
    // Only the request of this scan counts: with an empty table other options are all errors, and
    // the reset below drops them along with the positionals.
    if (out.request != Request::run) return out;
    out = ScannedArgs{};
    if (args.empty()) {
      out.error = "missing command: " + names;
    } else if (args[0].size() > 1 && args[0][0] == '-') {
      // An option of some command given before it, or no option at all.
      const std::string spelling = args[0].substr(0, args[0].find('='));
      out.error = unknown_option(spelling, OtherCommands{commands, ""});
      // Depends on the wording of unknown_option: a text that does not begin with "unknown" means
      // some command has the option, so the message is about the order instead.
      if (out.error.rfind("unknown", 0) != 0) {
        out.error = "the command (" + names + ") comes before " + spelling;
      }
    } else {
      out.error = "unknown command " + args[0] + " (" + names + ")";
    }
    return out;
  }
  out.command = std::string(chosen->name);
  scan_from(args, 1, chosen->table, OtherCommands{commands, chosen->name}, out);
  return out;
}

std::string file_count_error(const std::vector<std::string>& files, std::size_t min,
                             std::size_t max, std::string_view what) {
  // Tested first, so that a program without file arguments names the stray one; files[0] exists
  // because size() is above 0.
  if (files.size() > max && max == 0) return "unexpected argument " + files[0];
  if (files.size() < min) return "missing file arguments: expected " + std::string(what);
  if (files.size() > max) return "too many file arguments: expected " + std::string(what);
  return "";
}

std::string standard_input_error(const std::vector<std::string>& inputs) {
  if (std::count(inputs.begin(), inputs.end(), "-") < 2) return "";
  return "'-' (standard input) is named twice, but standard input can be read once";
}

std::string input_path(const std::string& path) { return path == "-" ? "/dev/stdin" : path; }

int answer_command_line(Request request, const std::string& error, std::string (*usage)()) {
  switch (request) {
    case Request::help:
      std::fputs(usage().c_str(), stdout);
      return 0;
    case Request::version:
      std::printf("%s %s\n", program_name().c_str(), MERIDOX_VERSION);
      return 0;
    case Request::run:
      break;
  }
  if (error.empty()) return -1;
  warn(error);
  std::fprintf(stderr, "try '%s --help'\n", program_name().c_str());
  return 2;
}

}  // namespace meridox
