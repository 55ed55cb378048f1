// The command-line grammar shared by the programs, and its number readers.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/number_parsing.hpp"
#include "common/option_scanner.hpp"
#include "common/option_table.hpp"

namespace {

using namespace meridox;
using Args = std::vector<std::string>;

// Fields are the long name, the letter and the value rule. A letter of 0 means the option has a
// long form only, and an empty name means it has a letter only.
const std::vector<OptionName> kTable = {
    {"workdir", 'C', OptionValue::required},
    {"quiet", 'q', OptionValue::none},
    {"report", 0, OptionValue::optional},
    {"", 'i', OptionValue::required},
};

// The options found, as "SPELLING=VALUE" words, then "|" and the positionals.
std::string summary(const ScannedArgs& s) {
  // The spelling is kept as typed, so -C and --workdir stay distinguishable here although they are
  // one option. An option without a value still shows its "=", as in "-q=".
  std::string text;
  for (const ScannedOption& o : s.options) text += o.spelling + "=" + o.value + " ";
  text += "|";
  for (const std::string& p : s.positionals) text += " " + p;
  return text;
}

TEST(OptionScanner, ReadsEveryFormOfOptionAnywhere) {
  // A required value swallows the next word even when that word looks like an option, so
  // "--workdir --quiet" sets no quiet flag. After the first "--" the rest is positional, including
  // a second "--". Repeating an option that takes no value is accepted.
  const std::pair<Args, std::string> cases[] = {
      {{"a", "-C", "w", "b", "-q"}, "-C=w -q= | a b"},
      {{"--workdir=w=x", "--quiet", "a"}, "--workdir=w=x --quiet= | a"},
      {{"--workdir", "--quiet", "a"}, "--workdir=--quiet | a"},  // a value is taken as given
      {{"-i", "-x", "-", "a"}, "-i=-x | - a"},                     // a lone "-" is a file
      {{"--report", "a"}, "--report= | a"},  // an optional value comes only after "="
      {{"a", "--report=r.txt"}, "--report=r.txt | a"},
      {{"a", "--", "-q", "--", "--workdir=w"}, "| a -q -- --workdir=w"},
      {{"-q", "-q", "-q"}, "-q= -q= -q= |"},
  };
  for (const auto& [args, expected] : cases) {
    const ScannedArgs s = scan_args(args, kTable);
    EXPECT_EQ(s.error, "") << args[0];
    EXPECT_EQ(s.request, Request::run);
    EXPECT_EQ(summary(s), expected);
  }
}

TEST(OptionScanner, NamesWhatIsWrongWithABadLine) {
  // Repeats are matched by option, not by spelling: -C followed by --workdir counts as given
  // twice, and the message names the later spelling. An empty value is refused in its separate
  // form as well as after "=".
  const std::pair<Args, std::string> cases[] = {
      {{"a", "-x", "b"}, "unknown option -x"},
      {{"--nope=1"}, "unknown option --nope"},
      {{"-qC", "w"}, "unknown option -qC"},  // letters do not combine
      {{"--workdir"}, "option --workdir needs a value"},
      {{"a", "-C"}, "option -C needs a value"},
      {{"-C", ""}, "option -C needs a non-empty value"},
      {{"--workdir="}, "option --workdir needs a non-empty value"},
      {{"--report="}, "option --report needs a non-empty value"},
      {{"--quiet=yes"}, "option --quiet takes no value"},
      {{"-C", "a", "--workdir", "b"}, "option --workdir given twice"},
      {{"-x", "--nope"}, "unknown option -x"},  // the first error is the one told
  };
  for (const auto& [args, message] : cases) {
    const ScannedArgs s = scan_args(args, kTable);
    // The request stays run on a bad line, so a caller has to look at error before acting on it.
    EXPECT_EQ(s.request, Request::run);
    EXPECT_EQ(s.error, message) << args[0];
  }
}

TEST(OptionScanner, HelpAndVersionWinUnlessTheyAreAValue) {
  // Help beats version in either order, and both beat errors: "-x a --help" asks for help although
  // -x is unknown. They are recognised without an entry in kTable. As the value of -C, or after
  // "--", they are ordinary words.
  const std::pair<Args, Request> cases[] = {
      {{"-x", "a", "--help"}, Request::help},
      {{"-h"}, Request::help},
      {{"--version", "--help"}, Request::help},
      {{"a", "--version", "--bad"}, Request::version},
      {{"-C", "--help"}, Request::run},
      {{"--", "--version"}, Request::run},
  };
  for (const auto& [args, request] : cases) {
    // The modulo keeps the index in range: a list of one word gives 1 % 1 = 0 and prints that word
    // again, while longer lists give 1.
    EXPECT_EQ(scan_args(args, kTable).request, request) << args[0] << " " << args[1 % args.size()];
  }
}

TEST(OptionScanner, SubcommandComesFirstWithItsOwnOptions) {
  // Each command has its own option table, so --format is valid after network but not after
  // scores.
  const std::vector<CommandOptions> commands = {
      {"scores", {{"evalue", 0, OptionValue::none}}},
      {"network", {{"format", 0, OptionValue::required}}},
  };
  ScannedArgs s = scan_command_args(Args{"network", "f", "--format", "string"}, commands);
  EXPECT_EQ(s.error, "");
  EXPECT_EQ(s.command, "network");
  EXPECT_EQ(summary(s), "--format=string | f");

  // An option of some command placed too early gets a message about order, while a name found in
  // no table is called unknown. After a command, an option of another command is reported with the
  // command it belongs to.
  const std::pair<Args, std::string> bad[] = {
      {{}, "missing command: scores or network"},
      {{"align", "f"}, "unknown command align (scores or network)"},
      {{"--evalue", "scores", "f"}, "the command (scores or network) comes before --evalue"},
      {{"--frob", "scores", "f"}, "unknown option --frob"},
      {{"scores", "--format", "x", "f"}, "option --format belongs to the network command"},
      {{"scores", "--frob"}, "unknown option --frob"},
  };
  for (const auto& [args, message] : bad) {
    EXPECT_EQ(scan_command_args(args, commands).error, message);
  }
  // Help needs no command before it, so the missing-command error does not get in the way.
  EXPECT_EQ(scan_command_args(Args{"--help"}, commands).request, Request::help);
  EXPECT_EQ(scan_command_args(Args{"scores", "--version"}, commands).request, Request::version);
}

TEST(OptionScanner, FileCountsAreCheckedInOneWording) {
  EXPECT_EQ(file_count_error({"a", "b"}, 2, 3, "A B [C]"), "");
  EXPECT_EQ(file_count_error({"a"}, 2, 3, "A B [C]"), "missing file arguments: expected A B [C]");
  EXPECT_EQ(file_count_error({"a", "b", "c", "d"}, 2, 3, "A B [C]"),
            "too many file arguments: expected A B [C]");
  // With a maximum of 0 there is no file list to describe, so the message names the first surplus
  // word instead.
  EXPECT_EQ(file_count_error({"x", "y"}, 0, 0, ""), "unexpected argument x");
}

// The initial values act as defaults for options that are not on the command line. The optional
// report separates an option that was not given from one given without a value.
struct Settings {
  std::string out;
  bool quiet = false;
  std::optional<std::string> report;
  int64_t moves = 0;
  uint64_t seed = 1;
  int chains = 2;
  double beta = 0.5;
};

TEST(OptionTable, PutsValuesIntoTheOptionsStruct) {
  // Each entry ties an option to a member, and the member's type takes part in the checking: seed
  // has no explicit bounds, yet as an unsigned value it refuses -1. The numbers after a whole
  // member are its lowest and highest accepted values, so chains takes 1 to 64.
  const std::vector<Option<Settings>> table = {
      text("out", 'o', &Settings::out),
      flag("quiet", 'q', &Settings::quiet),
      optional_text("report", 0, &Settings::report),
      whole("moves", 0, &Settings::moves, 1),
      whole("seed", 0, &Settings::seed),
      whole("chains", 0, &Settings::chains, 1, 64),
      number("beta", 0, &Settings::beta, NumberSign::non_negative),
  };
  Settings s;
  // The seed is 2^64 - 1, which does not fit a signed 64-bit integer, so it shows that unsigned
  // members keep their full range. The 64 for chains sits exactly on its upper bound.
  ScannedArgs scanned = read_args(Args{"-o", "x", "f", "--moves=7", "--seed", "18446744073709551615",
                                       "--chains", "64", "--beta", "1e-3", "-q"},
                                  table, s);
  EXPECT_EQ(scanned.error, "");
  EXPECT_EQ(scanned.positionals, Args{"f"});
  EXPECT_EQ(s.out, "x");
  EXPECT_TRUE(s.quiet);
  EXPECT_EQ(s.report, std::nullopt);
  EXPECT_EQ(s.moves, 7);
  EXPECT_EQ(s.seed, UINT64_MAX);
  EXPECT_EQ(s.chains, 64);
  EXPECT_EQ(s.beta, 1e-3);

  // A bare --report stores an empty string, which differs from the nullopt checked above. In the
  // second line "a" stays positional because the value was attached with "=".
  Settings bare, with_file;
  EXPECT_EQ(read_args(Args{"--report"}, table, bare).error, "");
  EXPECT_EQ(bare.report, "");
  EXPECT_EQ(read_args(Args{"--report=r.txt", "a"}, table, with_file).positionals, Args{"a"});
  EXPECT_EQ(with_file.report, "r.txt");

  // The value 99999999999 is too large for a 32-bit int and must be refused, not narrowed. With
  // two bad values, the one earlier on the command line is reported: --beta comes before --chains
  // there, although the table lists them the other way round.
  const std::pair<Args, std::string> bad[] = {
      {{"--moves", "0"}, "option --moves needs a whole number of 1 or more, not '0'"},
      {{"--moves", "1.5"}, "option --moves needs a whole number of 1 or more, not '1.5'"},
      {{"--seed", "-1"}, "option --seed needs a whole number of 0 or more, not '-1'"},
      {{"--chains", "65"}, "option --chains needs a whole number from 1 to 64, not '65'"},
      {{"--chains", "99999999999"},
       "option --chains needs a whole number from 1 to 64, not '99999999999'"},
      {{"--beta=-1"}, "option --beta needs a number of 0 or more, not '-1'"},
      {{"--beta", "nan"}, "option --beta needs a number of 0 or more, not 'nan'"},
      {{"--beta", "-x", "--chains", "0"}, "option --beta needs a number of 0 or more, not '-x'"},
      {{"--nope", "--beta", "x"}, "unknown option --nope"},
  };
  for (const auto& [args, message] : bad) {
    Settings t;
    EXPECT_EQ(read_args(args, table, t).error, message);
  }
}

TEST(NumberParsing, ReadsTheWholeTextOrNothing) {
  // The three flags are the expected results of parse_integer, parse_unsigned and parse_finite, in
  // that order. They differ on purpose: "+7" and "0x10" read as doubles but not as whole numbers,
  // and "-7" fails only the unsigned reader. The value column is compared only when finite is
  // true.
  const struct {
    const char* text;
    bool integer, non_negative, finite;
    double value;
  } cases[] = {
      {"0", true, true, true, 0},
      {"42", true, true, true, 42},
      {"-7", true, false, true, -7},
      {"+7", false, false, true, 7},
      {"2.5", false, false, true, 2.5},
      {"1e-400", false, false, true, 0},  // too small for a double: 0
      {"0x10", false, false, true, 16},
      {"1e400", false, false, false, 0},
      {"inf", false, false, false, 0},
      {"nan", false, false, false, 0},
      {"", false, false, false, 0},
      {" 1", false, false, false, 0},
      {"1 ", false, false, false, 0},
      {"1x", false, false, false, 0},
      {"99999999999999999999", false, false, true, 1e20},  // beyond 64 bits
  };
  for (const auto& c : cases) {
    int64_t i = 0;
    uint64_t u = 0;
    double d = -1;
    EXPECT_EQ(parse_integer(c.text, i), c.integer) << c.text;
    EXPECT_EQ(parse_unsigned(c.text, u), c.non_negative) << c.text;
    EXPECT_EQ(parse_finite(c.text, d), c.finite) << c.text;
    if (c.finite) {
      EXPECT_EQ(d, c.value) << c.text;
    }
  }
  double d = 0;
  // The positive rule excludes 0 itself, unlike the "0 or more" wording of non_negative.
  EXPECT_EQ(read_number_option("--time", "0", NumberSign::positive, d),
            "option --time needs a number above 0, not '0'");
  EXPECT_EQ(read_number_option("--min", "-2.5", NumberSign::any, d), "");
  EXPECT_EQ(d, -2.5);
  int64_t i = 0;
  // Bounds at the ends of the 64-bit range count as no bounds, so the message mentions none.
  EXPECT_EQ(read_integer_option("-n", "x", INT64_MIN, INT64_MAX, i),
            "option -n needs a whole number, not 'x'");
  // Only the lower bound is at its extreme here, which leaves "4 or less" as the wording.
  EXPECT_EQ(read_integer_option("-n", "5", INT64_MIN, 4, i),
            "option -n needs a whole number of 4 or less, not '5'");
}

}  // namespace
