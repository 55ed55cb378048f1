// meridox-eval's pictures: the aligned network as GraphML, the largest
// conserved subgraph drawn as SVG by Graphviz, and that drawing as a browser
// shows it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "worked_example.hpp"
#include "support/run_program.hpp"

using testing_support::read_file;
using testing_support::run_program;
using testing_support::find_on_path;
using testing_support::RunResult;
using testing_support::TempDir;

namespace {

// The alignment of eval_program_test.cpp (on the networks of
// worked_example.hpp); the last pair has no score.
const char* kAligned =
    "a1\tb1\t0.900000\na2\tb2\t0.800000\na3\tb3\t0.700000\n"
    "a4\tb5\t0.600000\na5\tb5\t0.500000\na5\tb4\n";

// Counts overlapping hits too, because each search resumes one character after the last hit: "aa"
// occurs twice in "aaa". The markup fragments counted below cannot overlap themselves, so there
// the result is the plain number of occurrences.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct PictureRun : worked_example::EvalFolder {
  PictureRun() : EvalFolder(kAligned) {}
};

}  // namespace

// The kinds are those that PairGraph.EdgesOfTheWorkedExample lists for this alignment: five
// conserved, two only in A, one only in B. Node ids follow the lines of the pair file from p0, so
// a5-b4, the sixth line, is p5.
TEST(EvalPictures, GraphmlHoldsThePairsAndEveryKindOfInteraction) {
  PictureRun r;
  RunResult res = r.run({"a.net", "b.net", "pairs.txt", "--graphml", "net.graphml"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_NE(res.out.find("conserved interactions                 5"), std::string::npos);
  const std::string xml = r.dir.read("net.graphml");
  // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
  // test: nothing may precede the XML declaration.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graphml", 0), 0u);
  // One node for each aligned line, not for each protein: a5 and b5 are each aligned twice and
  // still give separate nodes.
  EXPECT_EQ(count(xml, "<node "), 6u);
  // The score is written as a number, not copied as text: 0.900000 in the pair file becomes 0.9.
  EXPECT_NE(xml.find("<node id=\"p0\"><data key=\"name\">a1/b1</data><data key=\"a\">a1</data>"
                     "<data key=\"b\">b1</data><data key=\"score\">0.9</data></node>"),
            std::string::npos);
  // A pair without a score has no score attribute.
  EXPECT_NE(xml.find("<data key=\"b\">b4</data></node>"), std::string::npos);
  // The angle brackets tie the match to the whole text of an element, so the word inside a longer
  // text is not counted.
  EXPECT_EQ(count(xml, ">conserved<"), 5u);
  EXPECT_EQ(count(xml, ">only A<"), 2u);
  EXPECT_EQ(count(xml, ">only B<"), 1u);
  // The earlier pair is the source. p2 is a3-b3 and p5 is a5-b4: b3-b4 is an interaction of B,
  // while A has no a3-a5.
  EXPECT_NE(xml.find("source=\"p2\" target=\"p5\"><data key=\"kind\">only B</data>"),
            std::string::npos);
  // Comparing the tail catches a file cut short after its last edge, which the counts above would
  // miss.
  const std::string end = "  </graph>\n</graphml>\n";
  EXPECT_EQ(xml.substr(xml.size() - end.size()), end);
}

// Each name carries one character that XML reserves. The expected texts also rule out escaping
// twice, which would turn &lt; into &amp;lt;.
TEST(EvalPictures, GraphmlEscapesNames) {
  TempDir dir;
  dir.write("a.net", "x&1 y<2\n");
  dir.write("b.net", "u\"1 v'2\n");
  dir.write("pairs.txt", "x&1 u\"1 1\ny<2 v'2 1\n");
  RunResult res = run_program(MERIDOX_EVAL_BIN,
                              {"a.net", "b.net", "pairs.txt", "--graphml", "g.xml"}, dir.path());
  ASSERT_EQ(res.status, 0) << res.err;
  const std::string xml = dir.read("g.xml");
  EXPECT_NE(xml.find(">x&amp;1/u&quot;1<"), std::string::npos);
  EXPECT_NE(xml.find(">y&lt;2/v&apos;2<"), std::string::npos);
}

TEST(EvalPictures, SvgDrawsTheLargestConservedSubgraph) {
  if (find_on_path("sfdp").empty()) GTEST_SKIP() << "Graphviz's sfdp is not installed";
  PictureRun r;
  RunResult res = r.run({"a.net", "b.net", "pairs.txt", "--svg", "lccs.svg"});
  ASSERT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.err, "");
  const std::string svg = r.dir.read("lccs.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  // Both conserved components have three pairs, so the interactions decide: a4-b5, a5-b5 and a5-b4
  // have three, the pairs of a1 to a3 only two.
  EXPECT_NE(svg.find("Largest conserved connected subgraph: 3 aligned pairs, 3 conserved "
                     "interactions"),
            std::string::npos);
  // The pairs a4-b5, a5-b5 and a5-b4, and no pair of the smaller component.
  for (const char* name : {">a4<", ">a5<", ">b4<", ">b5<"}) {
    EXPECT_NE(svg.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(svg.find(">a1<"), std::string::npos);
  // Three pairs are few enough to draw whole, so the note about a reduced picture must not appear.
  EXPECT_EQ(svg.find("densest part"), std::string::npos);
  // Nothing but the picture is left behind.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(r.dir.path())) {
    ++files;
  }
  // The two networks, the pair file and lccs.svg; an intermediate file left by the drawing would
  // make it five.
  EXPECT_EQ(files, 4u);
}

// A ring of 140 pairs with a clique of six on it: too many to draw, so the
// picture shows the densest part, which holds the clique, and says so.
TEST(EvalPictures, SvgOfALargeSubgraphShowsItsDensestPart) {
  if (find_on_path("sfdp").empty()) GTEST_SKIP() << "Graphviz's sfdp is not installed";
  TempDir dir;
  std::string a, b, pairs;
  const int n = 140;
  // Writes the same link into both networks. As ai is aligned with bi throughout, every
  // interaction is conserved and the whole ring is one component.
  auto link = [&](int i, int j) {
    a += "a" + std::to_string(i) + " a" + std::to_string(j) + "\n";
    b += "b" + std::to_string(i) + " b" + std::to_string(j) + "\n";
  };
  // The modulo closes the ring with the link from 139 back to 0.
  for (int i = 0; i < n; ++i) link(i, (i + 1) % n);
  for (int i = 50; i < 56; ++i) {
    // The clique's 15 links include five that the ring already has, written the other way round
    // (50 51 there, 51 50 here). A repeated link must count once, hence 140 + 15 - 5 = 150
    // interactions in the title.
    for (int j = 50; j < i; ++j) link(i, j);
  }
  for (int i = 0; i < n; ++i) {
    // % and / group from the left, so this is (i % 10) / 10.0: pair 57 scores 0.7, and the scores
    // run from 0.0 to 0.9.
    pairs += "a" + std::to_string(i) + " b" + std::to_string(i) + " " +
             std::to_string(i % 10 / 10.0) + "\n";
  }
  dir.write("a.net", a);
  dir.write("b.net", b);
  dir.write("pairs.txt", pairs);
  RunResult res = run_program(MERIDOX_EVAL_BIN,
                              {"a.net", "b.net", "pairs.txt", "--svg", "big.svg"}, dir.path());
  ASSERT_EQ(res.status, 0) << res.err;
  const std::string svg = dir.read("big.svg");
  EXPECT_NE(svg.find("140 aligned pairs, 150 conserved interactions"), std::string::npos);
  EXPECT_NE(svg.find("Too large to read: shown is its densest part, 100 pairs"), std::string::npos);
  EXPECT_NE(svg.find(">a52<"), std::string::npos);
  // Graphviz puts this class on the group of each node it draws, so the picture itself is counted,
  // not just the figure in its title. Since densest_part keeps a single piece, 100 also shows that
  // the peeling did not split the ring's remainder.
  EXPECT_EQ(count(svg, "class=\"node\""), 100u);
}

TEST(EvalPictures, SvgWithoutGraphvizFailsAndLeavesNoFile) {
  PictureRun r;
  const auto empty = r.dir.path() / "no-programs";
  std::filesystem::create_directory(empty);
  // env replaces PATH for the child alone, so the test needs no skip and gives the same result
  // whether or not Graphviz is installed. env itself is named by its full path, and it looks up
  // the program under the new PATH, so MERIDOX_EVAL_BIN has to contain a slash.
  RunResult res = run_program("/usr/bin/env",
                              {"PATH=" + empty.string(), MERIDOX_EVAL_BIN, "a.net", "b.net",
                               "pairs.txt", "--svg", "lccs.svg"},
                              r.dir.path());
  EXPECT_EQ(res.status, 1);
  EXPECT_EQ(res.err,
            "meridox-eval: cannot draw lccs.svg: the Graphviz program sfdp is not on PATH "
            "(Debian's package graphviz)\n");
  EXPECT_FALSE(std::filesystem::exists(r.dir.path() / "lccs.svg"));
}

// The bundled example aligned as `make example` does, drawn, and shown by a
// headless Chromium: the screenshot must hold the coloured picture.
TEST(EvalPictures, ChromiumShowsTheExamplePicture) {
  const std::string chromium = find_on_path("chromium");
  if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";
  if (find_on_path("sfdp").empty()) GTEST_SKIP() << "Graphviz's sfdp is not installed";
  if (find_on_path("python3").empty()) GTEST_SKIP() << "python3 is not installed";
  TempDir dir;
  const std::filesystem::path example = std::filesystem::path(SOURCE_DIR) / "example";
  for (const char* name : {"network_a.txt", "network_b.txt", "scores.txt"}) {
    std::filesystem::copy_file(example / name, dir.path() / name);
  }
  // The aligner runs inside the temporary folder, so its inputs and this program are copied there
  // and its results stay out of the source tree.
  std::filesystem::copy_file(CFINDER_COMMANDLINE_BIN, dir.path() / "CFinder_commandline");
  RunResult res =
      run_program(MERIDOX_BIN, {"network_a.txt", "network_b.txt", "scores.txt"}, dir.path());
  ASSERT_EQ(res.status, 0) << res.err;
  // The pair file named here is the result of the aligner's run above, which is why that run must
  // have succeeded first.
  res = run_program(MERIDOX_EVAL_BIN,
                    {"network_a.txt", "network_b.txt", "net1_net2.meridox.nodes_algn.txt", "--svg",
                     "example.svg"},
                    dir.path());
  ASSERT_EQ(res.status, 0) << res.err;

  const std::string svg_url = "file://" + (dir.path() / "example.svg").string();
  // A profile inside the temporary folder keeps the run apart from the user's own browser, and
  // hidden scrollbars stay out of the screenshot. The window size must agree with the width and
  // height expected below.
  res = run_program(chromium,
                    {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                     "--user-data-dir=" + (dir.path() / "profile").string(),
                     "--window-size=1400,800", "--screenshot=" + (dir.path() / "shot.png").string(),
                     svg_url},
                    dir.path());
  ASSERT_EQ(res.status, 0) << res.err;
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "shot.png")) << res.err;

  res = run_program("/usr/bin/env",
                    {"python3", std::string(SOURCE_DIR) + "/tests/support/png_ink.py", "shot.png"},
                    dir.path());
  ASSERT_EQ(res.status, 0) << res.err;
  std::istringstream figures(res.out);
  // Starting from zero makes short or unreadable output fail the checks below, since figures that
  // could not be read stay 0.
  int width = 0, height = 0, colours = 0;
  double inked = 0.0;
  figures >> width >> height >> inked >> colours;
  EXPECT_EQ(width, 1400);
  EXPECT_EQ(height, 800);
  // Boxes, labels and edges cover a good part of the window, in the colours
  // of several scores.
  EXPECT_GT(inked, 0.05) << res.out;
  EXPECT_GT(colours, 20) << res.out;
}
