// Mistakes of a first run on real files that must not pass unnoticed: a
// comment line in a network file (every program that reads networks refuses
// it) and a communities file in the working folder that was made for another
// network (used, with a warning).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/two_small_networks.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::run_program;
using testing_support::TempDir;

using testing_support::kNetA;
using testing_support::kNetB;
using testing_support::kPairs;
using testing_support::kScores;

std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

}  // namespace

// A '#' line in a network file (a header a download kept) is refused with
// the file and line by meridox, the finder, meridox-eval and meridox-refine
// alike, before anything is written.
TEST(InputMistakes, CommentLineInANetworkIsRefusedByEveryProgram) {
  const std::string what =
      "a comment line (it begins with '#'), but network files have none; "
      "'meridox-prep network --format plain' drops such lines\n";
  struct Case {
    std::string program, name;
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {MERIDOX_BIN, "meridox", {"commented.txt", "b.txt", "scores.txt"},
       "commented.txt:2: " + what},
      {MERIDOX_BIN, "meridox", {"a.txt", "commented.txt", "scores.txt"},
       "commented.txt:2: " + what},
      {CFINDER_COMMANDLINE_BIN, "CFinder_commandline", {"-i", "commented.txt", "-o", "out"},
       "commented.txt:2: " + what},
      {MERIDOX_EVAL_BIN, "meridox-eval", {"commented.txt", "b.txt", "pairs.txt"},
       "commented.txt:2: " + what},
      {MERIDOX_REFINE_BIN, "meridox-refine", {"a.txt", "commented.txt", "scores.txt", "pairs.txt"},
       "commented.txt:2: " + what},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("a.txt", kNetA);
    dir.write("b.txt", kNetB);
    dir.write("commented.txt", std::string("A1 A2\n# interactions of ") + "yeast\nA2 A3\n");
    dir.write("scores.txt", kScores);
    dir.write("pairs.txt", kPairs);
    const std::set<std::string> before = files_in(dir.path());
    const auto r = run_program(c.program, c.args, dir.path());
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err, c.name + ": " + c.message);
    EXPECT_EQ(files_in(dir.path()), before) << c.name << ": a file was written";
  }
}

// A communities file left in the working folder by a run on other networks
// is read as it is, with one line on standard error naming how many of its
// names the network lacks (a few as examples) and how to have it made again.
TEST(InputMistakes, CommunitiesFileOfAnotherNetworkIsUsedWithAWarning) {
  TempDir dir;
  dir.write("a.txt", kNetA);
  dir.write("b.txt", kNetB);
  dir.write("scores.txt", kScores);
  dir.write("Communities_net1.txt", "# k=3\n0: A1 A2 X9 \n1: Y7 A3 X9 Z5 W4 \n");
  dir.write("Communities_net2.txt", "0: C1 C2 C3 \n");
  const auto r = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "meridox: Communities_net1.txt: 5 of the 8 names on its 2 community lines are not "
            "proteins of the network (X9, Y7, Z5, ...); they are left out; the file may be left "
            "from other networks (delete it to have it made again)\n"
            "meridox: Communities_net2.txt: none of the 3 names on its 1 community lines is a "
            "protein of the network; the file may be left from other networks (delete it to "
            "have it made again)\n");
  EXPECT_TRUE(fs::exists(dir.path() / "net1_net2.meridox.nodes_algn.txt"));
  // The files are used, not replaced.
  EXPECT_EQ(dir.read("Communities_net2.txt"), "0: C1 C2 C3 \n");
}
