// The command-line grammar shared by every program of the project.
//
//   -h, --help        the usage on standard output, status 0
//   --version         "PROGRAM VERSION" on standard output, status 0
//   -x VALUE          a short option: one letter; takes the next argument as
//                     its value, whatever it is (even one starting with '-')
//   --name VALUE      a long option; also written --name=VALUE
//   --name[=VALUE]    an option whose value is optional: given only after '='
//   --                ends the options: every later argument is positional
//   -                 alone, a positional argument (standard input)
// Options may stand before, between or after the positional arguments. An
// option that takes a value may be given once; a flag any number of times.
// Values may not be empty. --help and --version win over any error elsewhere
// on the line (but not when they are another option's value).
//
// A program with subcommands (meridox-prep) names the subcommand first; each
// subcommand has its own options.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace meridox {

enum class OptionValue {
  none,      // a flag
  required,  // --name VALUE or --name=VALUE
  optional,  // --name alone, or --name=VALUE
};

// One line of a program's option table.
struct OptionName {
  std::string_view name;  // long name without the "--"; empty when only a letter
  char letter = 0;        // short form "-x"; 0 when only a long name
  OptionValue value = OptionValue::none;
};

// One option found on the command line.
struct ScannedOption {
  std::size_t index = 0;    // its line in the table
  std::string spelling;     // as written, without any "=VALUE": "-C" or "--workdir"
  std::string value;        // "" for a flag, or an optional value not given
};

enum class Request { run, help, version };

// What a command line asks for. When `request` is run and `error` is not
// empty, the command line is bad: `error` says why, in one line.
struct ScannedArgs {
  Request request = Request::run;
  std::string command;                  // the subcommand, when the program has them
  std::vector<ScannedOption> options;   // in command-line order
  std::vector<std::string> positionals; // in command-line order
  std::string error;
};

// Scans `args` (the arguments after the program's name) against `table`.
ScannedArgs scan_args(std::span<const std::string> args, std::span<const OptionName> table);

// A subcommand and its option table.
struct CommandOptions {
  std::string_view name;
  std::vector<OptionName> table;
};

// Scans `args` whose first argument names one of `commands` (`command` is
// set to it); the rest is scanned against that command's table. An option of
// another command is named as such in the error.
ScannedArgs scan_command_args(std::span<const std::string> args,
                              std::span<const CommandOptions> commands);

// "" when `files` holds from `min` to `max` arguments; otherwise "missing file
// arguments: expected WHAT", "too many file arguments: expected WHAT", or, for
// a program that takes none (max 0), "unexpected argument FIRST".
std::string file_count_error(const std::vector<std::string>& files, std::size_t min,
                             std::size_t max, std::string_view what);

// For the programs where "-" names standard input: an error when more than
// one of `inputs` is "-" (standard input can be read once); empty otherwise.
std::string standard_input_error(const std::vector<std::string>& inputs);

// Where such a program reads `path`: "/dev/stdin" for "-", which messages
// then name; any other path as it is.
std::string input_path(const std::string& path);

// Answers what the command line asks before the program runs: the usage on
// standard output (status 0), the version (status 0), or the two lines
//   PROGRAM: ERROR
//   try 'PROGRAM --help'
// on standard error (status 2). Returns that status, or -1 when the program
// should run. `usage` is called only for --help.
int answer_command_line(Request request, const std::string& error, std::string (*usage)());

}  // namespace meridox
