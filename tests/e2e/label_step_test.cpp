// Scores that would put a cell above the assignment solver's label step
// (10000000) into a problem are refused before it is solved, quickly, with
// the score file, the pair with the largest score and the likely causes
// named, and no result file written; scores at the step, and normalised
// cells above 1, run as computed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::run_program;
using testing_support::TempDir;

// A triangle and a tail (communities on both sides), or paths (none: the
// core is the mutual best pairs and the extension solves the rest).
const char kTriangleA[] = "A1 A2\nA2 A3\nA1 A3\nA3 A4\n";
const char kTriangleB[] = "B1 B2\nB2 B3\nB1 B3\nB3 B4\n";
const char kPathA[] = "A1 A2\nA2 A3\nA3 A4\n";
const char kPathB[] = "B1 B2\nB2 B3\nB3 B4\n";

// Self-scores `self`; the pairs (Ak, Bk) of k = 1 .. `diagonals` score
// `diagonal`, every other pair of A and B `cross` (none when empty).
std::string scores(const std::string& self, const std::string& cross, const std::string& diagonal,
                   int diagonals = 4) {
  std::string text;
  for (const char* p : {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"})
    text += std::string(p) + " " + p + " " + self + "\n";
  for (int a = 1; a <= 4; ++a) {
    for (int b = 1; b <= 4; ++b) {
      const std::string& score = a == b && a <= diagonals ? diagonal : cross;
      if (!score.empty())
        text += "A" + std::to_string(a) + " B" + std::to_string(b) + " " + score + "\n";
    }
  }
  return text;
}

std::string refusal(const std::string& cell, const std::string& pair, const std::string& score,
                    const std::string& self) {
  return "meridox: scores.txt: an assignment would hold a score of " + cell +
         ", above the 10000000 the solver's labels move by at a time, and would not end; the "
         "largest pair score is " + pair + ": " + score + " after normalisation, self-scores " +
         self + " and " + self +
         ". Is the score column an E-value (take the bit score), or are the self-scores far "
         "below the cross scores?\n";
}

}  // namespace

TEST(LabelStep, ScoresBeyondTheStepAreRefusedAndOthersRunAsComputed) {
  struct Case {
    const char* name;
    const char* net_a;
    const char* net_b;
    std::string scores;
    std::string err;          // how standard error ends; empty: the run succeeds, with
    std::string out_has;      // this on standard output
    std::string first_pair;   // and this first line of the aligned pairs
  };
  const Case cases[] = {
      // Scores of 1e16 against self-scores of 1 (an E-value column, say)
      // would never end: refused in the pairing of communities ...
      {"communities, 1e16", kTriangleA, kTriangleB, scores("1", "1e16", "1e16"),
       refusal("1e+16", "A1 B1", "1e+16", "1"), "", ""},
      // ... and in the extension, where a pair's neighbours add to it (the
      // core is A1 B1 alone; A2 B2 score 1e16 + 2e16 / 4).
      {"no communities, 1e16", kPathA, kPathB, scores("1", "1e16", "2e16", 1),
       refusal("1.5e+16", "A1 B1", "2e+16", "1"), "", ""},
      // 1e12 against self-scores of 1 would end, slowly; above the step all
      // the same.
      {"no communities, 1e12", kPathA, kPathB, scores("1", "1e12", "2e12", 1),
       refusal("1.5e+12", "A1 B1", "2e+12", "1"), "", ""},
      // 1e12 against self-scores of 1e5 normalises to 1e7, the step itself:
      // solved as usual (the core is the three pairs that score it; A4 and
      // B4 score nothing, and their aligned neighbours add a quarter of 1e7).
      // With communities the pairing of two would total 3e7 and be refused.
      {"no communities, 1e12 at the step", kPathA, kPathB, scores("1e5", "", "1e12", 3), "",
       "Start normalizing matrix 1000000000000.000000\n10000000.000000\n",
       "A1\tB1\t10000000.000000\n"},
      // A normalised cell of 1.5 stays as computed: printed, and aligned
      // with that score.
      {"communities, 1.5", kTriangleA, kTriangleB, scores("100", "10", "150"), "",
       "Start normalizing matrix 150.000000\n1.500000\n", "A1\tB1\t1.500000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("a.txt", c.net_a);
    dir.write("b.txt", c.net_b);
    dir.write("scores.txt", c.scores);
    const auto r = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt"}, dir.path());
    const bool refused = !c.err.empty();
    EXPECT_EQ(r.status, refused ? 1 : 0) << r.err;
    EXPECT_EQ(fs::exists(dir.path() / "net1_net2.meridox.nodes_algn.txt"), !refused);
    EXPECT_EQ(fs::exists(dir.path() / "net1_net2.meridox.edges_algn.txt"), !refused);
    if (refused) {
      // After the finder's notes on networks without communities.
      ASSERT_GE(r.err.size(), c.err.size()) << r.err;
      EXPECT_EQ(r.err.substr(r.err.size() - c.err.size()), c.err);
      continue;
    }
    EXPECT_NE(r.out.find(c.out_has), std::string::npos) << r.out;
    const std::string nodes = dir.read("net1_net2.meridox.nodes_algn.txt");
    EXPECT_EQ(nodes.substr(0, c.first_pair.size()), c.first_pair) << nodes;
  }
}
