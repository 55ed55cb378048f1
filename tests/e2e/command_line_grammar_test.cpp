// The six programs read their command lines in one grammar: --help and
// --version on standard output, a bad command line as two lines on standard
// error with status 2, --name=value, "--" before a file named like an option,
// options after the files, and one wording for a bad number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using testing_support::run_program;
using testing_support::TempDir;
using Args = std::vector<std::string>;

// The name is used twice: as the text the program must print about itself, and as the key by which
// a case below finds its path.
struct Program {
  std::string name;
  std::string path;
};

// The paths come from macros set by the build. A program added here is covered by the help,
// version and unknown-option test at once, but needs its own rows in the case table.
const Program kPrograms[] = {
    {"meridox", MERIDOX_BIN},
    {"CFinder_commandline", CFINDER_COMMANDLINE_BIN},
    {"meridox-eval", MERIDOX_EVAL_BIN},
    {"meridox-prep", MERIDOX_PREP_BIN},
    {"meridox-refine", MERIDOX_REFINE_BIN},
    {"meridox-multi", MERIDOX_MULTI_BIN},
};

// The two lines of a bad command line.
std::string bad_line(const std::string& program, const std::string& what) {
  return program + ": " + what + "\ntry '" + program + " --help'\n";
}

// One version macro serves every program, so the test fails if any of them reports a different
// version from the rest.
std::string version_line(const std::string& program) {
  return program + " " + MERIDOX_VERSION + "\n";
}

// Small valid inputs, with the manifest naming the others by relative name. No file called -x,
// none.obo or none.txt is written, because the cases that expect "cannot open" depend on their
// absence.
void write_inputs(const TempDir& dir) {
  dir.write("a.net", "a1 a2\na2 a3\n");
  dir.write("b.net", "b1 b2\nb2 b3\n");
  dir.write("scores.txt", "a1 a1 5\nb1 b1 5\na1 b1 4\n");
  dir.write("pairs.txt", "a1 b1 1\n");
  dir.write("manifest.txt", "network a a.net\nnetwork b b.net\nscores a b scores.txt\n");
}

TEST(CommandLineGrammar, HelpVersionAndUnknownOptionAreAnsweredAlike) {
  // Nothing is written here: these options must be answered without any input file, so one folder
  // can serve all the programs.
  TempDir dir;
  for (const Program& p : kPrograms) {
    for (const char* help : {"--help", "-h"}) {
      auto r = run_program(p.path, {help}, dir.path());
      EXPECT_EQ(r.status, 0) << p.name;
      // Searching backwards from position 0 can match only at the very start of the output. The
      // space after the name matters, since without it "usage: meridox-eval" would also pass for
      // meridox.
      EXPECT_EQ(r.out.rfind("usage: " + p.name + " ", 0), 0u) << p.name << "\n" << r.out;
      EXPECT_NE(r.out.find("--version"), std::string::npos) << p.name;
      EXPECT_EQ(r.err, "") << p.name;
    }
    auto r = run_program(p.path, {"--version"}, dir.path());
    EXPECT_EQ(r.status, 0) << p.name;
    EXPECT_EQ(r.out, version_line(p.name));
    EXPECT_EQ(r.err, "");

    r = run_program(p.path, {"--no-such-option"}, dir.path());
    EXPECT_EQ(r.status, 2) << p.name;
    EXPECT_EQ(r.out, "") << p.name;
    EXPECT_EQ(r.err, bad_line(p.name, "unknown option --no-such-option"));
  }
}

// Runs a table of command lines and compares status, standard error and standard output in full,
// so a stray warning fails a case as surely as a wrong status.
TEST(CommandLineGrammar, EachProgramReadsTheSameForms) {
  struct Case {
    std::string program;
    const char* what;  // the form tried
    Args args;
    int status;
    std::string err;  // "" with status 0: the version was printed
  };
  // The tail shared by the cases that try to open a file named -x; each puts its program's name in
  // front. The reason is the system's own wording for a missing file.
  const std::string kCannotOpenX = "cannot open -x: No such file or directory\n";
  // Status 2 means the command line itself was refused, 1 that it was accepted but a file could
  // not be opened, and 0 that the version was printed. The 1 is thus evidence of parsing:
  // --ontology=none.obo fails with "cannot open none.obo", so the value after the equals sign
  // reached the opening step, and "--" then -x fails on opening -x instead of reporting an unknown
  // option. CFinder_commandline takes its input through -i, so there a -x after "--" is an
  // unexpected argument. Number cases such as --chains 65 sit just outside the accepted range.
  const Case cases[] = {
      {"meridox", "missing value", {"a.net", "b.net", "scores.txt", "-C"}, 2,
       bad_line("meridox", "option -C needs a value")},
      {"meridox", "--name=value", {"--ontology=none.obo", "a.net", "b.net", "scores.txt", "pairs.txt"},
       1, "meridox: cannot open none.obo: No such file or directory\n"},
      {"meridox", "-- then -x", {"--", "-x", "b.net", "scores.txt"}, 1, "meridox: " + kCannotOpenX},
      {"meridox", "options after files", {"a.net", "b.net", "scores.txt", "--version"}, 0, ""},
      {"meridox", "too few files", {"a.net", "b.net"}, 2,
       bad_line("meridox",
                "missing file arguments: expected NETWORK_A NETWORK_B SCORES [ANNOTATIONS]")},

      {"CFinder_commandline", "missing value", {"-i", "a.net", "-o"}, 2,
       bad_line("CFinder_commandline", "option -o needs a value")},
      {"CFinder_commandline", "-i's value as given", {"-i", "-x", "-o", "out"}, 1,
       "CFinder_commandline: " + kCannotOpenX},
      {"CFinder_commandline", "-- then -x", {"-i", "a.net", "-o", "out", "--", "-x"}, 2,
       bad_line("CFinder_commandline", "unexpected argument -x")},
      {"CFinder_commandline", "options after files", {"-i", "a.net", "-o", "out", "--version"}, 0,
       ""},
      {"CFinder_commandline", "bad number", {"-i", "a.net", "-t", "abc", "-o", "out"}, 2,
       bad_line("CFinder_commandline", "option -t needs a number of 0 or more, not 'abc'")},

      {"meridox-eval", "missing value", {"a.net", "b.net", "pairs.txt", "--truth"}, 2,
       bad_line("meridox-eval", "option --truth needs a value")},
      {"meridox-eval", "--name=value", {"a.net", "b.net", "pairs.txt", "--truth=none.txt"}, 1,
       "meridox-eval: cannot open none.txt: No such file or directory\n"},
      {"meridox-eval", "-- then -x", {"--", "-x", "b.net", "pairs.txt"}, 1,
       "meridox-eval: " + kCannotOpenX},
      {"meridox-eval", "options after files", {"a.net", "b.net", "pairs.txt", "--version"}, 0, ""},

      {"meridox-prep", "missing value", {"scores", "hits.tsv", "--columns"}, 2,
       bad_line("meridox-prep", "option --columns needs a value")},
      {"meridox-prep", "--name=value", {"network", "--format=tab", "f.txt"}, 2,
       bad_line("meridox-prep", "unknown format tab (biogrid, mitab, string or plain)")},
      {"meridox-prep", "-- then -x", {"scores", "--", "-x"}, 1, "meridox-prep: " + kCannotOpenX},
      {"meridox-prep", "options after files", {"scores", "hits.tsv", "--version"}, 0, ""},
      {"meridox-prep", "bad number",
       {"network", "--format", "string", "--min-score", "abc", "f.txt"}, 2,
       bad_line("meridox-prep", "option --min-score needs a number, not 'abc'")},

      {"meridox-refine", "missing value", {"a.net", "b.net", "scores.txt", "pairs.txt", "--moves"},
       2, bad_line("meridox-refine", "option --moves needs a value")},
      {"meridox-refine", "--name=value", {"--moves=0", "a.net", "b.net", "scores.txt", "pairs.txt"},
       2, bad_line("meridox-refine", "option --moves needs a whole number of 1 or more, not '0'")},
      {"meridox-refine", "-- then -x", {"--", "-x", "b.net", "scores.txt", "pairs.txt"}, 1,
       "meridox-refine: " + kCannotOpenX},
      {"meridox-refine", "options after files",
       {"a.net", "b.net", "scores.txt", "pairs.txt", "--version"}, 0, ""},
      {"meridox-refine", "bad number",
       {"a.net", "b.net", "scores.txt", "pairs.txt", "--chains", "65"}, 2,
       bad_line("meridox-refine", "option --chains needs a whole number from 1 to 64, not '65'")},

      {"meridox-multi", "missing value", {"manifest.txt", "-o"}, 2,
       bad_line("meridox-multi", "option -o needs a value")},
      {"meridox-multi", "--name=value", {"--ratio=2", "manifest.txt", "-o", "c.txt"}, 2,
       bad_line("meridox-multi", "option --ratio needs a number from 0 to 1, not '2'")},
      {"meridox-multi", "-- then -x", {"--sequence-only", "-o", "c.txt", "--", "-x"}, 1,
       "meridox-multi: " + kCannotOpenX},
      {"meridox-multi", "options after files", {"manifest.txt", "-o", "c.txt", "--version"}, 0,
       ""},
      {"meridox-multi", "bad number", {"manifest.txt", "-o", "c.txt", "--threads", "0"}, 2,
       bad_line("meridox-multi", "option --threads needs a whole number from 1 to 64, not '0'")},
      {"meridox-multi", "no manifest", {"-o", "c.txt"}, 2,
       bad_line("meridox-multi", "missing file arguments: expected MANIFEST")},
  };
  for (const Case& c : cases) {
    std::string path;
    for (const Program& p : kPrograms) {
      // The name must be spelled exactly as in kPrograms. A name that matches no entry leaves the
      // path empty, and the case then has no program to run.
      if (p.name == c.program) path = p.path;
    }
    // A new folder for each case keeps files left by one run, such as results, from changing what
    // the next one finds.
    TempDir dir;
    write_inputs(dir);
    auto r = run_program(path, c.args, dir.path());
    // The form alone does not identify a case, since "missing value" appears for every program;
    // the label therefore starts with the program's name.
    const std::string label = c.program + ", " + c.what;
    EXPECT_EQ(r.status, c.status) << label;
    EXPECT_EQ(r.err, c.err) << label;
    // The successful cases all end in --version, so their whole output is known. A case that
    // succeeds in another way would need its expected output added to the table.
    if (c.status == 0) {
      EXPECT_EQ(r.out, version_line(c.program)) << label;
    } else {
      EXPECT_EQ(r.out, "") << label;
    }
  }
}

}  // namespace
