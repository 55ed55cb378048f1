// meridox-multi run as a program: the classes of a hand-made three-species
// case, the same bytes on one thread and on two, and the manifest's errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/report_page.hpp"
#include "support/run_program.hpp"

using testing_support::read_file;
using testing_support::run_program;
using testing_support::RunResult;
using testing_support::TempDir;

namespace {

// Species x, y and z, each a ring of five proteins with a chord 1-3. Protein
// i of one species is the ortholog of protein i of the others. y6 is a second
// copy of y1 (a recent duplication): close to x1 and z1, in y1's place in the
// ring. x6 has no ortholog; x2 and y3 (and z4 and x5) are remote paralogs
// whose scores stay below half of the true partners'.
std::string ring(const std::string& s) {
  return s + "1 " + s + "2\n" + s + "2 " + s + "3\n" + s + "3 " + s + "4\n" + s + "4 " + s +
         "5\n" + s + "5 " + s + "1\n" + s + "1 " + s + "3\n";
}

std::string scores(const std::string& a, const std::string& b, const std::string& extra) {
  std::string text;
  for (int i = 1; i <= 6; ++i) {
    const std::string n = std::to_string(i);
    text += a + n + " " + a + n + " 200\n" + b + n + " " + b + n + " 200\n";
    if (i <= 5) text += a + n + " " + b + n + " " + std::to_string(100 + 5 * i) + "\n";
  }
  return text + extra;
}

struct ThreeSpecies {
  TempDir dir;
  ThreeSpecies() {
    dir.write("x.net", ring("x") + "x5 x6\n");
    dir.write("y.net", ring("y") + "y6 y2\ny6 y5\n");
    dir.write("z.net", ring("z"));
    dir.write("x_y.scores", scores("x", "y", "x1 y6 90\ny3 x2 40\n"));
    dir.write("x_z.scores", scores("x", "z", "x5 z4 30\n"));
    dir.write("y_z.scores", scores("y", "z", "y6 z1 90\n"));
    // meridox's pairs of x and y and of z and y, as it might give them: one
    // pair wrong (x2-y3).
    dir.write("x_y.pairs", "x1\ty1\t0.5\nx2\ty3\t0.2\nx4\ty4\t0.5\n");
    dir.write("z_y.pairs", "z1\ty1\t0.5\nz2\ty2\t0.5\n");
    dir.write("x_z.pairs", "x1\tz1\t0.5\nx3\tz3\t0.5\n");
    dir.write("manifest.txt",
              "# three species\n"
              "network x x.net\nnetwork y y.net\nnetwork z z.net\n"
              "scores x y x_y.scores\nscores x z x_z.scores   # comment after an entry\n"
              "scores z y y_z.scores\n"
              "alignment x y x_y.pairs\nalignment z y z_y.pairs\nalignment x z x_z.pairs\n");
  }
  RunResult run(std::vector<std::string> args) const {
    return run_program(MERIDOX_MULTI_BIN, args, dir.path());
  }
};

// The classes of a classes file without their scores, one a line.
std::string members_only(const std::string& text) {
  std::istringstream lines(text);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    out += line.substr(0, line.rfind('\t')) + "\n";
  }
  return out;
}

}  // namespace

TEST(Multi, ThreeSpeciesGiveTheirOrthologGroups) {
  ThreeSpecies t;
  const RunResult r =
      t.run({"-q", "manifest.txt", "-o", "classes.txt", "--edges", "edges.txt", "--meridox",
             "/nonexistent/meridox"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(members_only(t.dir.read("classes.txt")),
            "x:x1\ty:y1\ty:y6\tz:z1\n"
            "x:x4\ty:y4\tz:z4\n"
            "x:x5\ty:y5\tz:z5\n"
            "x:x2\ty:y2\tz:z2\n"
            "x:x3\ty:y3\tz:z3\n");
  // Ring and chord of the groups (1-2, 2-3, 3-4, 4-5, 5-1, 1-3; classes 1, 4,
  // 5, 2, 3 by score) in all three species; y6's interactions give no
  // further species, and x6 is in no class.
  EXPECT_EQ(t.dir.read("edges.txt"),
            "1\t3\t3\n1\t4\t3\n1\t5\t3\n2\t3\t3\n2\t5\t3\n4\t5\t3\n");
  // Without paralogs, y6 stays out.
  ASSERT_EQ(t.run({"-q", "manifest.txt", "-o", "single.txt", "--no-paralogs"}).status, 0);
  const std::string single = members_only(t.dir.read("single.txt"));
  EXPECT_NE(single.find("x:x1\ty:y1\tz:z1\n"), std::string::npos) << single;
  EXPECT_EQ(single.find("y6"), std::string::npos) << single;
}

// --html: the classes' page, checked by its self-test in headless Chromium
// with networking off; refused before any work without the libraries.
TEST(Multi, HtmlPageOfTheClassesOpensOffline) {
  ThreeSpecies t;
  RunResult r = run_program("/usr/bin/env",
                  {"MERIDOX_REPORT_LIBS=/nonexistent", MERIDOX_MULTI_BIN, "-q", "manifest.txt",
                   "-o", "refused.txt", "--html", "refused.html"},
                  t.dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("meridox-multi: --html needs the browser libraries"), std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "refused.txt"));

  const std::string why = testing_support::report_pages_unavailable(MERIDOX_MULTI_BIN);
  if (!why.empty()) GTEST_SKIP() << why;
  r = t.run({"-q", "manifest.txt", "-o", "classes.txt", "--html", "classes.html", "--meridox",
             "/nonexistent/meridox"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string error;
  const std::string result =
      testing_support::page_self_test(t.dir.path() / "classes.html", "y6", error);
  ASSERT_FALSE(result.empty()) << error;
  EXPECT_NE(result.find("\"errors\":[]"), std::string::npos) << result;
  // The five classes and the six interactions conserved between them.
  EXPECT_NE(result.find("\"graph\":{\"nodes\":5,\"edges\":6}"), std::string::npos) << result;
  EXPECT_NE(result.find("\"plots\":[{\"name\":\"class-sizes\",\"marks\":2"), std::string::npos)
      << result;
  EXPECT_NE(result.find("{\"name\":\"coverage\",\"marks\":15"), std::string::npos) << result;
  EXPECT_NE(result.find("\"found\":1,\"tableMatches\":1"), std::string::npos) << result;
}

TEST(Multi, AProteinTiedToTwoClassesAlikeStaysOut) {
  // x7 (next to x6) is as close to y1 and z1 as to y2 and z2: a second copy
  // of either class by its links, of neither by the ambiguity rule.
  ThreeSpecies t;
  t.dir.write("x.net", ring("x") + "x5 x6\nx6 x7\n");
  t.dir.write("x_y.scores",
              scores("x", "y", "x1 y6 90\ny3 x2 40\nx7 x7 200\nx7 y1 100\nx7 y2 100\n"));
  t.dir.write("x_z.scores", scores("x", "z", "x5 z4 30\nx7 x7 200\nx7 z1 100\nx7 z2 100\n"));
  ASSERT_EQ(t.run({"-q", "manifest.txt", "-o", "classes.txt"}).status, 0);
  EXPECT_EQ(t.dir.read("classes.txt").find("x7"), std::string::npos) << t.dir.read("classes.txt");
  ASSERT_EQ(t.run({"-q", "manifest.txt", "-o", "loose.txt", "--ambiguity", "0"}).status, 0);
  EXPECT_NE(t.dir.read("loose.txt").find("x7"), std::string::npos) << t.dir.read("loose.txt");
}

// x7 and y7 are second copies of x1 and y1 (in their places in the rings,
// close to z1); their only score with each other, 1e-320 against self-scores
// of 1e10, normalises to 0. Such a pair is no evidence: it was a link of
// weight 0/0, and the class holding both scored "-nan".
TEST(Multi, APairScoringZeroIsNoLinkAndNoClassScoresNan) {
  ThreeSpecies t;
  t.dir.write("x.net", ring("x") + "x5 x6\nx7 x2\nx7 x5\nx7 x3\n");
  t.dir.write("y.net", ring("y") + "y6 y2\ny6 y5\ny7 y2\ny7 y5\ny7 y3\n");
  t.dir.write("x_y.scores",
              scores("x", "y", "x1 y6 90\ny3 x2 40\nx7 x7 1e10\ny7 y7 1e10\nx7 y7 1e-320\n"));
  t.dir.write("x_z.scores", scores("x", "z", "x5 z4 30\nx7 x7 200\nx7 z1 190\n"));
  t.dir.write("y_z.scores", scores("y", "z", "y6 z1 90\ny7 y7 200\ny7 z1 190\n"));
  for (const char* ambiguity : {"0", "0.5"}) {
    ASSERT_EQ(t.run({"-q", "manifest.txt", "-o", "classes.txt", "--ambiguity", ambiguity}).status,
              0);
    std::istringstream lines(t.dir.read("classes.txt"));
    int classes = 0;
    for (std::string line; std::getline(lines, line); ++classes) {
      const std::string score = line.substr(line.rfind('\t') + 1);
      EXPECT_NE(score.find_first_of("0123456789"), std::string::npos) << line;
      EXPECT_EQ(score.find_first_of("naNifI"), std::string::npos) << line;
    }
    EXPECT_GE(classes, 4) << ambiguity;
  }
}

TEST(Multi, ACopyOfTheSameGroupIsNoRival) {
  // A duplication in the ancestor of y and z: y6 and z6 are copies of y1 and
  // z1, closest to each other, and form a class of their own. x1 is linked to
  // both classes alike, but they are linked to each other as one group is:
  // x1 keeps its class instead of leaving it as ambiguous.
  ThreeSpecies t;
  t.dir.write("z.net", ring("z") + "z6 z2\nz6 z5\n");
  t.dir.write("x_y.scores", scores("x", "y", "x1 y6 90\n"));
  t.dir.write("x_z.scores", scores("x", "z", "x1 z6 90\n"));
  t.dir.write("y_z.scores", scores("y", "z", "y6 z1 90\ny1 z6 90\ny6 z6 110\n"));
  ASSERT_EQ(t.run({"-q", "manifest.txt", "-o", "classes.txt", "--sequence-only"}).status, 0);
  const std::string classes = members_only(t.dir.read("classes.txt"));
  EXPECT_NE(classes.find("x:x1\ty:y1\tz:z1\n"), std::string::npos) << classes;
  EXPECT_NE(classes.find("y:y6\tz:z6\n"), std::string::npos) << classes;
}

TEST(Multi, AlignsMissingPairsWithMeridoxAndGivesTheSameBytesOnAnyThreadCount) {
  ThreeSpecies t;
  t.dir.write("manifest.txt",
              "network x x.net\nnetwork y y.net\nnetwork z z.net\n"
              "scores x y x_y.scores\nscores x z x_z.scores\nscores y z y_z.scores\n");
  RunResult one = t.run({"-q", "manifest.txt", "-o", "one.txt", "--edges", "one.edges",
                         "--threads", "1", "--meridox", MERIDOX_BIN, "--work", "w1"});
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(one.err, "");
  EXPECT_TRUE(std::filesystem::exists(t.dir.path() / "w1" / "x-z" /
                                      "net1_net2.meridox.nodes_algn.txt"));
  RunResult two = t.run({"manifest.txt", "-o", "two.txt", "--edges", "two.edges", "--threads",
                         "2", "--meridox", MERIDOX_BIN, "--work", "w2"});
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_NE(two.out.find("meridox-multi: 5 classes holding 16 of 17 proteins of 3 species\n"),
            std::string::npos) << two.out;
  EXPECT_EQ(t.dir.read("one.txt"), t.dir.read("two.txt"));
  EXPECT_NE(t.dir.read("one.txt").find("x:x1\ty:y1\ty:y6\tz:z1\t"), std::string::npos);
  EXPECT_EQ(t.dir.read("one.edges"), t.dir.read("two.edges"));
}

// meridox reuses the communities files in its folder: a pair's folder made
// from other inputs is aligned afresh, and one made from the same is reused.
TEST(Multi, APairFolderMadeFromOtherInputsIsAlignedAfresh) {
  ThreeSpecies t;
  t.dir.write("manifest.txt",
              "network x x.net\nnetwork y y.net\nnetwork z z.net\n"
              "scores x y x_y.scores\nscores x z x_z.scores\nscores y z y_z.scores\n");
  const std::vector<std::string> args = {"manifest.txt", "-o", "classes.txt", "--meridox",
                                         MERIDOX_BIN, "--work", "w"};
  ASSERT_EQ(t.run(args).status, 0);
  EXPECT_EQ(t.dir.read("w/x-z/meridox-multi.inputs").rfind("network x ", 0), 0u);
  const std::string communities = t.dir.read("w/x-z/Communities_net2.txt");
  RunResult same = t.run(args);
  ASSERT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.err.find("afresh"), std::string::npos) << same.err;

  // Two more triangles in z: the pairs with z are aligned again.
  t.dir.write("z.net", ring("z") + "z1 z4\n");
  RunResult changed = t.run(args);
  ASSERT_EQ(changed.status, 0) << changed.err;
  for (const char* pair : {"x z", "y z"}) {
    const std::string folder = std::string("w/") + pair[0] + "-z";
    EXPECT_NE(changed.err.find(std::string("meridox-multi: the pair ") + pair +
                               ": the network of z differs from the one " + folder +
                               " was made from; aligning it afresh\n"),
              std::string::npos)
        << changed.err;
  }
  EXPECT_EQ(changed.err.find("the pair x y"), std::string::npos) << changed.err;
  EXPECT_NE(t.dir.read("w/x-z/Communities_net2.txt"), communities);

  // A folder without a record cannot be vouched for; under -q, nothing is said.
  std::filesystem::remove(t.dir.path() / "w/x-y/meridox-multi.inputs");
  RunResult unknown = t.run(args);
  EXPECT_NE(unknown.err.find("meridox-multi: the pair x y: w/x-y holds communities files but "
                             "no record of the inputs they were made from; aligning it afresh\n"),
            std::string::npos)
      << unknown.err;
  t.dir.write("x_y.scores", scores("x", "y", "x1 y6 91\n"));
  std::vector<std::string> quiet = args;
  quiet.push_back("-q");
  RunResult q = t.run(quiet);
  ASSERT_EQ(q.status, 0);
  EXPECT_EQ(q.err, "");
  EXPECT_EQ(t.run(args).err.find("afresh"), std::string::npos);
}

TEST(Multi, LargerCaseSameBytesOnOneAndTwoThreads) {
  TempDir dir;
  RunResult gen = run_program(
      "/usr/bin/env",
      {"python3", std::string(SOURCE_DIR) + "/bench/quality/generate_benchmark.py", "--proteins",
       "400", "--species", "3", "--divergence", "mid", "--seed", "5", "--out", "."},
      dir.path());
  if (gen.status != 0) GTEST_SKIP() << "python3 not available: " << gen.err;
  dir.write("manifest.txt",
            "network a network_a.txt\nnetwork b network_b.txt\nnetwork c network_c.txt\n"
            "scores a b scores.txt\nscores a c scores_a_c.txt\nscores b c scores_b_c.txt\n");
  std::string first;
  for (const char* threads : {"1", "2"}) {
    // The whole method: meridox's alignments, their refinement, the classes.
    RunResult r = run_program(MERIDOX_MULTI_BIN,
                              {"-q", "--threads", threads, "manifest.txt", "-o", "classes.txt",
                               "--meridox", MERIDOX_BIN, "--work", std::string("w") + threads},
                              dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    if (first.empty()) {
      first = dir.read("classes.txt");
      EXPECT_GT(first.size(), 1000u);
    } else {
      EXPECT_EQ(dir.read("classes.txt"), first);
    }
  }
}

TEST(Multi, ManifestErrors) {
  struct Case {
    const char* manifest;
    const char* error;
  } cases[] = {
      {"network x x.net\nnetwork y y.net\nscores x w x_y.scores\n",
       "manifest.txt:3: unknown species \"w\" (no network line names it)"},
      {"network x x.net\nnetwork y y.net\nnetwork z z.net\nscores x y x_y.scores\n"
       "scores x z x_z.scores\n",
       "manifest.txt: no scores for the pair y z"},
      {"network x x.net\nnetwork y y.net\nscores x y x_y.scores\nscores y x x_y.scores\n",
       "manifest.txt:4: scores of y and x given twice (line 3)"},
      {"network x x.net\nnetwork y y.net\nscores x y x_y.scores\n"
       "alignment x y x_y.pairs\nalignment y x x_y.pairs\n",
       "manifest.txt:5: alignment of y and x given twice (line 4)"},
      {"network x x.net\nnetwork x y.net\n",
       "manifest.txt:2: species \"x\" has a network already (line 1)"},
      {"network x-1 x.net\n",
       "manifest.txt:1: species name \"x-1\" may hold only letters, digits, '_' and '.'"},
      {"network x x.net\nnetworks y y.net\n",
       "manifest.txt:2: unknown entry \"networks\" (expected network, scores or alignment)"},
      {"network x x.net\nscores x x.net\n", "manifest.txt:2: expected scores NAME1 NAME2 FILE"},
      {"network x x.net\n", "manifest.txt: 1 species; at least two networks are needed"},
      // The alignment names y's protein first: labels outside the networks.
      {"network x x.net\nnetwork y y.net\nscores x y x_y.scores\nalignment y x x_y.pairs\n",
       "x_y.pairs:1: the pair \"x1\" \"y1\" names a protein of network B first: the columns, or "
       "the two networks, are swapped (network A is species y, network B species x)"},
      {"network x x.net\nnetwork y y.net\nscores x y x_y.scores\nalignment x y bad.pairs\n",
       "bad.pairs:2: \"q9\" is not a protein of network B (network A is species x, network B "
       "species y)"},
  };
  for (const Case& c : cases) {
    ThreeSpecies t;
    t.dir.write("bad.pairs", "x1 y1\nx2 q9\n");
    t.dir.write("manifest.txt", c.manifest);
    const RunResult r = t.run({"manifest.txt", "-o", "classes.txt", "--sequence-only"});
    EXPECT_EQ(r.status, 1) << c.manifest;
    EXPECT_NE(r.err.find(std::string("meridox-multi: ") + c.error), std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(t.dir.path() / "classes.txt"));
  }
  // 65 species are refused before any file is read or any pair aligned.
  std::string many;
  for (int s = 0; s < 65; ++s) many += "network s" + std::to_string(s) + " x.net\n";
  for (int s = 0; s < 65; ++s) {
    for (int r = s + 1; r < 65; ++r) {
      many += "scores s" + std::to_string(s) + " s" + std::to_string(r) + " x_y.scores\n";
    }
  }
  ThreeSpecies t;
  t.dir.write("manifest.txt", many);
  const RunResult r =
      t.run({"manifest.txt", "-o", "classes.txt", "--meridox", "/nonexistent/meridox"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "meridox-multi: manifest.txt: 65 species; at most 64 are taken\n");
}

TEST(Multi, CommandLineErrorsAndAFailingAligner) {
  ThreeSpecies t;
  EXPECT_EQ(t.run({"manifest.txt"}).status, 2);
  EXPECT_EQ(t.run({"-o", "c.txt"}).status, 2);
  EXPECT_EQ(t.run({"manifest.txt", "-o", "c.txt", "--ratio", "2"}).status, 2);
  EXPECT_EQ(t.run({"manifest.txt", "-o", "c.txt", "--bogus"}).status, 2);
  EXPECT_EQ(t.run({"--help"}).status, 0);
  t.dir.write("manifest.txt",
              "network x x.net\nnetwork y y.net\nscores x y x_y.scores\n");
  const RunResult r =
      t.run({"-q", "manifest.txt", "-o", "c.txt", "--meridox", "/bin/false", "--work", "w"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("meridox-multi: /bin/false failed on the pair x y (exit status 1); its "
                       "folder is w/x-y"),
            std::string::npos)
      << r.err;
}
