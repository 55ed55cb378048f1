// meridox-refine run as a program: what it writes, that it is reproducible,
// and its errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "support/run_program.hpp"

using testing_support::run_program;
using testing_support::RunResult;
using testing_support::TempDir;

namespace {

// Two copies of one small network (a wheel around a1 with a tail), B's names
// prefixed; every protein scores best with its own copy.
const char* kNetworkA =
    "a1 a2\na1 a3\na1 a4\na1 a5\na1 a6\na2 a3\na3 a4\na4 a5\na5 a6\na6 a2\na6 a7\na7 a8\n";
const char* kNetworkB =
    "b1 b2\nb1 b3\nb1 b4\nb1 b5\nb1 b6\nb2 b3\nb3 b4\nb4 b5\nb5 b6\nb6 b2\nb6 b7\nb7 b8\n"
    "b8 b9\n";
std::string scores() {
  std::string text;
  for (int i = 1; i <= 9; ++i) {
    const std::string n = std::to_string(i);
    if (i <= 8) text += "a" + n + " a" + n + " 100\n" + "a" + n + " b" + n + " 60\n";
    text += "b" + n + " b" + n + " 100\n";
  }
  return text + "a2 b5 55\na5 b2 55\n";
}
// A start that pairs a2 and a5 the wrong way round, lists a3 twice and leaves a8 out.
const char* kStart =
    "a1\tb1\t0.6\na2\tb5\t0.55\na3\tb3\t0.6\na3\tb9\t0.0\na4\tb4\t0.6\na5\tb2\t0.55\n"
    "a6\tb6\t0.6\na7\tb7\t0.6\n";

struct RefineRun {
  TempDir dir;
  RefineRun() {
    dir.write("a.net", kNetworkA);
    dir.write("b.net", kNetworkB);
    dir.write("scores.txt", scores());
    dir.write("start.txt", kStart);
  }
  RunResult run(std::vector<std::string> args) {
    return run_program(MERIDOX_REFINE_BIN, args, dir.path());
  }
  static std::vector<std::string> inputs(std::vector<std::string> more) {
    std::vector<std::string> args = {"a.net", "b.net", "scores.txt", "start.txt"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
};

}  // namespace

TEST(RefineProgram, MendsTheStartOneToOne) {
  RefineRun r;
  RunResult res = r.run(RefineRun::inputs({"--moves", "20000", "-q"}));
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.err, "");
  EXPECT_EQ(res.out,
            "a1\tb1\t0.600000\na2\tb2\t0.600000\na3\tb3\t0.600000\na4\tb4\t0.600000\n"
            "a5\tb5\t0.600000\na6\tb6\t0.600000\na7\tb7\t0.600000\n");
  // --complete also pairs a8, with its copy.
  res = r.run(RefineRun::inputs({"--moves", "20000", "-q", "--complete"}));
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_NE(res.out.find("a8\tb8\t0.600000\n"), std::string::npos) << res.out;
}

TEST(RefineProgram, SameSeedAndMovesGiveTheSameBytes) {
  RefineRun r;
  const auto args = RefineRun::inputs({"--start", "random", "--moves", "3000", "--seed", "4",
                                       "-o", "one.txt", "--edges", "edges.txt"});
  ASSERT_EQ(r.run(args).status, 0);
  auto again = args;
  *std::find(again.begin(), again.end(), "one.txt") = "two.txt";
  again.push_back("--threads");
  again.push_back("1");
  RunResult res = r.run(again);
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(r.dir.read("one.txt"), r.dir.read("two.txt"));
  // The summary on standard error, and progress never on standard output.
  EXPECT_EQ(res.out, "");
  EXPECT_NE(res.err.find("meridox-refine: start: "), std::string::npos) << res.err;
  EXPECT_NE(res.err.find("meridox-refine: end:   "), std::string::npos) << res.err;

  // One-to-one, and the edges file holds exactly the interactions it conserves.
  std::set<std::string> a_side, b_side;
  std::map<std::string, std::string> partner;
  std::istringstream pairs(r.dir.read("one.txt"));
  std::string a, b, score;
  while (pairs >> a >> b >> score) {
    EXPECT_TRUE(a_side.insert(a).second) << a;
    EXPECT_TRUE(b_side.insert(b).second) << b;
    partner[a] = b;
  }
  EXPECT_EQ(a_side.size(), 8u);  // a random start pairs the whole smaller network
  RunResult eval = run_program(MERIDOX_EVAL_BIN, {"a.net", "b.net", "one.txt", "--json"},
                               r.dir.path());
  ASSERT_EQ(eval.status, 0) << eval.err;
  const std::string edges = r.dir.read("edges.txt");
  const long lines = std::count(edges.begin(), edges.end(), '\n');
  EXPECT_NE(eval.out.find("\"conserved_interactions\": " + std::to_string(lines) + ","),
            std::string::npos)
      << eval.out << edges;
}

// A start label ".X" is the protein X to the name index: taken, with the
// warning meridox gives for its score file.
TEST(RefineProgram, StartLabelsFoundOnlyByALeadingDotAreWarnedAbout) {
  RefineRun r;
  r.dir.write("start.txt", ".a1\tb1\t0.6\na2\tb2\t0.6\n");
  RunResult res = r.run(RefineRun::inputs({"--moves", "2000", "-q"}));
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.err,
            "meridox-refine: 1 labels of start.txt (.a1) name a protein only once a leading '.' "
            "is added or dropped; their pairs were taken as that protein's\n");
}

TEST(RefineProgram, ErrorsNameTheFileAndWriteNothing) {
  struct Case {
    const char* file;     // fixture file replaced
    const char* text;     // its new contents
    const char* message;  // expected on standard error
  };
  const Case cases[] = {
      {"start.txt", "a1\tb1\t0.6\nzz\tb2\t0.5\n",
       "meridox-refine: start.txt:2: \"zz\" is not a protein of network A\n"},
      {"start.txt", "a1\n", "meridox-refine: start.txt:1: expected a label of network A and a "
                            "label of network B\n"},
      {"scores.txt", "a1 a1 100\na1 b1 many\n",
       "meridox-refine: scores.txt:2: score is not a finite number: 'many'\n"},
      {"scores.txt", "a1 b1 0\n",
       "meridox-refine: scores.txt: no positive score for any protein of the two networks; the "
       "scores cannot be normalised\n"},
      {"scores.txt", "a1 a1 1e-10\nb1 b1 1e-10\na1 b1 1e300\n",
       "meridox-refine: scores.txt: the score 1e+300 of a1 and b1 normalises to infinity "
       "(self-scores 1e-10 and 1e-10); no pair score may be infinite\n"},
  };
  for (const Case& c : cases) {
    RefineRun r;
    r.dir.write(c.file, c.text);
    RunResult res = r.run(RefineRun::inputs({"-o", "out.txt", "--edges", "edges.txt"}));
    EXPECT_EQ(res.status, 1) << c.text;
    EXPECT_EQ(res.err, c.message);
    EXPECT_FALSE(std::filesystem::exists(r.dir.path() / "out.txt"));
    EXPECT_FALSE(std::filesystem::exists(r.dir.path() / "edges.txt"));
  }
  RefineRun r;
  RunResult res = r.run({"a.net", "b.net", "missing.txt", "start.txt"});
  EXPECT_EQ(res.status, 1);
  EXPECT_EQ(res.err.rfind("meridox-refine: cannot open missing.txt: ", 0), 0u) << res.err;
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"a.net", "b.net", "scores.txt"},
        RefineRun::inputs({"--beta", "-1"}), RefineRun::inputs({"--moves", "10", "--time", "1"}),
        RefineRun::inputs({"--frobnicate"})}) {
    res = r.run(bad);
    EXPECT_EQ(res.status, 2) << bad.back();
    EXPECT_EQ(res.err.find("usage:"), std::string::npos);
    EXPECT_EQ(res.err.substr(res.err.find('\n') + 1), "try 'meridox-refine --help'\n");
  }
}
