// meridox's options: how they are read, and that they move the run's files and
// choose its finder without changing what the run computes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver/command_line.hpp"
#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;

using Args = std::vector<std::string>;

// Parses three command lines. In the first, -q and -C are taken from among the files, and the two
// words after "--" become files though they look like options, which makes four files in all.
TEST(RunOptions, OptionsStandAnywhereAndDashDashEndsThem) {
  RunOptions o;
  auto scanned = parse_run_options({"-q", "a", "-C", "w", "b", "--", "-c", "--quiet"}, o);
  ASSERT_EQ(scanned.error, "");
  EXPECT_EQ(o.files, (Args{"a", "b", "-c", "--quiet"}));
  EXPECT_EQ(o.workdir, "w");
  EXPECT_TRUE(o.quiet);
  EXPECT_TRUE(o.function_mode());  // "--quiet" came after "--": a fourth file

  // A fresh RunOptions before each parse keeps values of the last one from showing through. A lone
  // "-" counts as a file here, and a fifth file is accepted by the parser and leaves the function
  // mode on.
  o = RunOptions{};
  scanned = parse_run_options({"--workdir=w", "--ontology", "o.obo", "--associations=x.txt",
                               "--finder", "bin/f", "-", "b", "c", "d", "e"},
                              o);
  ASSERT_EQ(scanned.error, "");
  EXPECT_EQ(o.files, (Args{"-", "b", "c", "d", "e"}));
  EXPECT_EQ(o.workdir, "w");
  EXPECT_EQ(o.ontology_path(), "o.obo");
  EXPECT_EQ(o.associations_path(), "x.txt");
  EXPECT_EQ(o.finder, "bin/f");
  EXPECT_TRUE(o.function_mode());
  EXPECT_FALSE(o.quiet);

  o = RunOptions{};
  ASSERT_EQ(parse_run_options({"a", "b", "c", "d"}, o).error, "");
  // With neither option given, the accessors fall back to the default names in the working folder.
  EXPECT_EQ(o.ontology_path(), "gene_ontology.1_2.obo");
  EXPECT_EQ(o.associations_path(), "intact.gene_assocs.txt");
}

// The value of --report is optional, so a following word cannot be taken for it: "--report a.net"
// leaves a.net as the first network. Only the form with an equals sign names a file.
TEST(RunOptions, ReportTakesItsFileOnlyAfterEquals) {
  RunOptions o;
  ASSERT_EQ(parse_run_options({"--report", "a.net", "b.net", "s.txt"}, o).error, "");
  EXPECT_TRUE(o.report);
  EXPECT_EQ(o.report_file, "");
  EXPECT_EQ(o.files, (Args{"a.net", "b.net", "s.txt"}));
  o = RunOptions{};
  ASSERT_EQ(parse_run_options({"a.net", "--report=cover.txt", "b.net", "s.txt"}, o).error, "");
  EXPECT_TRUE(o.report);
  EXPECT_EQ(o.report_file, "cover.txt");
  EXPECT_EQ(o.files, (Args{"a.net", "b.net", "s.txt"}));
  o = RunOptions{};
  ASSERT_EQ(parse_run_options({"a.net", "b.net", "s.txt"}, o).error, "");
  EXPECT_FALSE(o.report);
}

TEST(RunOptions, BadOptionsAreRejected) {
  // A missing value and an empty one are told apart: "-C" at the end has none, while "--workdir="
  // has an empty one. Messages name the option without the equals sign and what follows it.
  const std::pair<Args, std::string> cases[] = {
      {{"a", "-x", "b", "c"}, "unknown option -x"},
      {{"a", "b", "c", "-C"}, "option -C needs a value"},
      {{"--finder"}, "option --finder needs a value"},
      {{"--workdir=", "a", "b", "c"}, "option --workdir needs a non-empty value"},
      {{"--report=", "a", "b", "c"}, "option --report needs a non-empty value"},
      {{"--quiet=yes", "a", "b", "c"}, "option --quiet takes no value"},
  };
  for (const auto& [args, message] : cases) {
    RunOptions o;
    EXPECT_EQ(parse_run_options(args, o).error, message) << args[1];
  }
}

TEST(RunOptions, HelpListsEveryOptionWhereverItStands) {
  TempDir dir;
  // None of the three files exists in this folder, so status 0 shows that help is given before any
  // input is opened.
  auto r = run_program(MERIDOX_BIN, {"a", "b", "c", "--help"}, dir.path());
  EXPECT_EQ(r.status, 0);
  // The last entry has two blanks after the dashes, so that it matches the line for "--" itself
  // and not the start of a long option.
  for (const char* option : {"-C, --workdir DIR", "--ontology FILE", "--associations FILE",
                             "--finder PATH", "--report[=FILE]", "-q, --quiet", "--help", "--version", "--  "}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

// Two small networks whose communities files are given, so that no finder runs.
void write_run_inputs(const TempDir& dir, const std::string& folder) {
  // Both networks are a triangle with a fourth protein hanging from its third, so the triangle is
  // the one group of three that are all linked.
  dir.write(folder + "a.txt", "A1 A2\nA2 A3\nA1 A3\nA3 A4\n");
  dir.write(folder + "b.txt", "B1 B2\nB2 B3\nB1 B3\nB3 B4\n");
  // All eight proteins have a self-score, which keeps the warning about missing ones out of the
  // error text. B2 has scores with both A1 and A2, so the pairs are not quite one to one.
  dir.write(folder + "scores.txt",
            "A1 A1 9\nA2 A2 9\nA3 A3 9\nA4 A4 9\nB1 B1 9\nB2 B2 9\nB3 B3 9\nB4 B4 9\n"
            "A1 B1 8\nA2 B2 7\nA3 B3 6\nA4 B4 2\nA1 B2 3\n");
}

// Lists the triangle of each network as its only community and leaves out A4 and B4. Runs in a
// folder holding these files do not start a finder.
void write_communities(const TempDir& dir, const std::string& folder) {
  dir.write(folder + "Communities_net1.txt", "0: A1 A2 A3 \n");
  dir.write(folder + "Communities_net2.txt", "0: B1 B2 B3 \n");
}

const char kPairs[] = "net1_net2.meridox.nodes_algn.txt";
const char kEdges[] = "net1_net2.meridox.edges_algn.txt";

TEST(RunOptions, OptionsThatMoveNothingLeaveTheRunByteForByte) {
  TempDir plain;
  write_run_inputs(plain, "");
  write_communities(plain, "");
  auto reference = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt"}, plain.path());
  ASSERT_EQ(reference.status, 0) << reference.err;

  // The option "--finder none" names no program that exists, which does no harm because the
  // communities are already there. The other variants use "--" in front of or among the files, and
  // -q after them.
  const Args variants[] = {
      {"--", "a.txt", "b.txt", "scores.txt"},
      {"--finder", "none", "a.txt", "b.txt", "--", "scores.txt"},
      {"a.txt", "b.txt", "scores.txt", "-q"},
  };
  for (const Args& args : variants) {
    TempDir dir;
    write_run_inputs(dir, "");
    write_communities(dir, "");
    auto r = run_program(MERIDOX_BIN, args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // Quiet empties standard output only; the two alignment files below must still equal those of
    // the reference run.
    EXPECT_EQ(r.out, args.back() == "-q" ? "" : reference.out) << args[0];
    EXPECT_EQ(dir.read(kPairs), plain.read(kPairs));
    EXPECT_EQ(dir.read(kEdges), plain.read(kEdges));
  }
}

TEST(RunOptions, WorkdirHoldsTheRunsFilesAndInputsStayWhereTheyWere) {
  // The finder beside meridox in the build folder finds the communities.
  TempDir plain;
  write_run_inputs(plain, "");
  // No communities files are written here, so this run makes its own, to be compared with those of
  // the run in the working folder.
  ASSERT_EQ(run_program(MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt"}, plain.path()).status, 0);

  TempDir start;
  write_run_inputs(start, "in/");
  // Neither runs nor runs/one exists yet, so the program has to make both levels.
  auto r = run_program(MERIDOX_BIN, {"-C", "runs/one", "in/a.txt", "in/b.txt", "in/scores.txt"},
                       start.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path work = start.path() / "runs/one";
  for (const char* name : {kPairs, kEdges, "Communities_net1.txt", "Communities_net2.txt"}) {
    EXPECT_EQ(read_file(work / name), plain.read(name)) << name;
  }
  std::string entries;
  // A directory is listed in no fixed order, so both orders are accepted. Any third entry would
  // mean that a run file was left in the starting folder.
  for (const auto& e : fs::directory_iterator(start.path())) entries += e.path().filename().string() + " ";
  EXPECT_TRUE(entries == "in runs " || entries == "runs in ") << entries;

  // Input paths are made absolute, as the finder in the working folder sees them.
  const std::string abs_a = (start.path() / "in/a.txt").string();
  const std::string finder = (fs::path(MERIDOX_BIN).parent_path() / "CFinder_commandline").string();
  EXPECT_NE(r.out.find("Finish reading graph " + abs_a + "   4 proteins"), std::string::npos);
  // The communities file names stay relative to the working folder, while the input and the finder
  // beside the program appear with their full paths.
  EXPECT_NE(r.out.find(finder + " -i " + abs_a + " -t 1 -o CFinder_net1\n"), std::string::npos)
      << r.out;

  // A working folder that cannot be made stops the run.
  start.write("file", "");
  // A regular file stands where the parent folder should be, so the folder cannot be made. Only
  // the start of the message is compared, since the system's reason follows it.
  r = run_program(MERIDOX_BIN, {"-C", "file/sub", "in/a.txt", "in/b.txt", "in/scores.txt"},
                  start.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("meridox: cannot make the working folder file/sub: ", 0), 0u) << r.err;
}

// A stand-in finder that names itself in the one community it writes.
std::string fake_finder(const std::string& who) {
  // The finder is called as "-i FILE -t 1 -o FOLDER", so $6 is the output folder. The name goes
  // into a single-quoted shell string and must not hold a single quote.
  return "#!/bin/sh\nmkdir -p \"$6/k=3\"\necho '0: " + who + " ' >\"$6/k=3/communities\"\n";
}

// The script needs the execute permission; without it the program could not start it.
void install(const TempDir& dir, const std::string& path, const std::string& script) {
  dir.write(path, script);
  fs::permissions(dir.path() / path, fs::perms::owner_all);
}

TEST(RunOptions, FinderIsChosenFromOptionThenWorkingFolderThenBesideTheProgram) {
  struct Case {
    bool local;        // ./CFinder_commandline in the working folder
    bool beside;       // CFinder_commandline beside the program
    bool option;       // --finder tools/finder
    std::string used;  // whose communities file results, "" for none
  } cases[] = {
      {true, true, true, "option"},
      {true, true, false, "local"},
      {false, true, false, "beside"},
      {false, false, false, ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_run_inputs(dir, "run/");
    fs::create_directories(dir.path() / "bin");
    // The program is copied so that the folder beside it holds only what the case puts there. Run
    // from the build folder, it would find the finder built there.
    fs::copy_file(MERIDOX_BIN, dir.path() / "bin/meridox");
    if (c.beside) install(dir, "bin/CFinder_commandline", fake_finder("beside"));
    if (c.local) install(dir, "run/CFinder_commandline", fake_finder("local"));
    if (c.option) install(dir, "tools/finder", fake_finder("option"));
    Args args = {"a.txt", "b.txt", "scores.txt"};
    // The path is relative to run, the folder the program is started in, and not to the folder of
    // the program.
    if (c.option) args.insert(args.end(), {"--finder", "../tools/finder"});
    auto r = run_program((dir.path() / "bin/meridox").string(), args, dir.path() / "run");
    EXPECT_EQ(r.status, 0) << r.err;

    // The program name expected in the printed command. With no finder anywhere it is still the
    // one in the working folder, and the command is printed although the start then fails.
    const std::string program = c.option   ? "../tools/finder"
                                : c.beside && !c.local ? (dir.path() / "bin/CFinder_commandline").string()
                                                      : "./CFinder_commandline";
    EXPECT_NE(r.out.find(program + " -i a.txt -t 1 -o CFinder_net1\n"), std::string::npos)
        << c.used << "\n" << r.out;
    // A finder that cannot be started is only warned about: the run still ends with status 0, but
    // leaves no communities file for the first network.
    if (c.used.empty()) {
      EXPECT_NE(r.err.find("meridox: cannot start ./CFinder_commandline for a.txt"),
                std::string::npos) << r.err;
      EXPECT_FALSE(fs::exists(dir.path() / "run/Communities_net1.txt"));
    } else {
      // The fake finder's one community names no protein of the network,
      // which is all that is warned about.
      EXPECT_EQ(r.err.find("meridox: cannot start"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("Communities_net1.txt: none of the 1 names"), std::string::npos)
          << r.err;
      // The script's own name in the copied communities file proves which finder really ran,
      // beyond what the printed command says.
      EXPECT_EQ(read_file(dir.path() / "run/Communities_net1.txt"), "0: " + c.used + " \n");
    }
  }
}

}  // namespace
