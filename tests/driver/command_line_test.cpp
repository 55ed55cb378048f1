// End-to-end: the meridox program's command line, input checks and the
// progress it reports up to the normalised scores.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"

using testing_support::run_program;
using testing_support::TempDir;

namespace {

// Line ends are dropped, and a newline at the very end adds no empty last line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// True when `wanted` appears in `lines` in the same order (other lines may come between).
bool in_order(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  // k is the number of wanted lines found so far. A line advances it by one at most, so a text
  // wanted twice, such as "in here", has to be printed twice.
  std::size_t k = 0;
  for (const std::string& line : lines)
    if (k < wanted.size() && line == wanted[k]) ++k;
  return k == wanted.size();
}

// Network A has three proteins and two interactions, network B two proteins and one, one file
// split by blanks and the other by a tab. a1 and b1 have self-scores; a2 and b2 have only a cross
// score. The largest score, 400, shows up again in the normalisation message.
void write_small_inputs(const TempDir& dir) {
  dir.write("netA.txt", "a1 a2\na2 a3\n");
  dir.write("netB.txt", "b1\tb2\n");
  dir.write("scores.txt", "a1 a1 100\nb1 b1 400\na1 b1 100\na2 b2 50\n");
}

}  // namespace

// Tries no, one and two file arguments. Status 2 marks a wrong call, apart from the status 1 that
// unreadable or malformed input gives, and standard output stays empty.
TEST(CommandLine, MissingArgumentsAreToldInTwoLinesWithStatusTwo) {
  TempDir dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"a"}, {"a", "b"}}) {
    auto r = run_program(MERIDOX_BIN, args, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "meridox: missing file arguments: expected NETWORK_A NETWORK_B SCORES "
              "[ANNOTATIONS]\ntry 'meridox --help'\n");
  }
}

TEST(CommandLine, UnreadableInputStopsBeforeAnythingIsWritten) {
  // A folder opens like an empty file; it is refused as firmly as a missing file.
  const char* const kMissing = "No such file or directory";
  const char* const kFolder = "Is a directory";
  // The arguments of a run, the file the message must name and the system's reason for it. In the
  // last case the scores file stands a second time as the fourth argument, which switches to the
  // function mode and makes the default ontology necessary.
  const struct {
    std::vector<std::string> args;
    std::string file;
    const char* reason;
  } cases[] = {
      {{"missing.txt", "netB.txt", "scores.txt"}, "missing.txt", kMissing},
      {{"netA.txt", "netB.txt", "missing.txt"}, "missing.txt", kMissing},
      {{"netA.txt", "netB.txt", "scores.txt", "missing.txt"}, "missing.txt", kMissing},
      {{"netA.txt", "folder", "scores.txt"}, "folder", kFolder},
      {{"netA.txt", "netB.txt", "folder"}, "folder", kFolder},
      {{"netA.txt", "netB.txt", "scores.txt", "folder"}, "folder", kFolder},
      {{"netA.txt", "netB.txt", "scores.txt", "scores.txt"}, "gene_ontology.1_2.obo",
       "Is a directory (the function mode's default ontology file, looked for in the working "
       "folder; --ontology FILE names another)" "; the fourth file argument (scores.txt) chose the function mode: without it, or if a "
       "shell pattern such as *.txt put it there, meridox aligns by sequence alone"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    write_small_inputs(dir);
    std::filesystem::create_directory(dir.path() / "folder");
    // The default ontology is a folder in all the cases. Those with a bad fourth argument still
    // expect that argument to be named, so the files on the command line have to be checked before
    // the ontology.
    std::filesystem::create_directory(dir.path() / "gene_ontology.1_2.obo");
    dir.write("intact.gene_assocs.txt", "");
    auto r = run_program(MERIDOX_BIN, c.args, dir.path());
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_EQ(r.err, "meridox: cannot open " + c.file + ": " + c.reason + "\n");
    std::size_t files = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path())) (void)entry, ++files;
    // The six entries are the two networks, the scores, the two folders and the association file.
    EXPECT_EQ(files, 6u) << c.file;  // nothing was created beside the inputs
  }
}

// Only the order of these lines is checked, since others may be printed between them. Lines are
// compared whole, so the blanks at the end of some of them count.
TEST(CommandLine, ReportsNetworksAndNormalisedScores) {
  TempDir dir;
  write_small_inputs(dir);
  auto r = run_program(MERIDOX_BIN, {"netA.txt", "netB.txt", "scores.txt"}, dir.path());
  EXPECT_TRUE(in_order(lines_of(r.out),
                       {"MERIDOX alignment using protein sequence similarity ",
                        "option = 1",
                        "in here",
                        "Finish reading graph netA.txt   3 proteins  2 interactions ",
                        "in here",
                        "Finish reading graph netB.txt   2 proteins  1 interactions ",
                        "Finish allocating space for  similarity matrix ",
                        "Finish reading blast score. Calculating sequence/function ratio ...",
                        "Ratio = 0.600000",
                        " Normalizing similarity matrix ",
                        "Start normalizing matrix 400.000000",
                        "Done normalizing matrix"}))
      << r.out;
}

TEST(CommandLine, MalformedInputsNameTheFileAndLine) {
  TempDir dir;
  write_small_inputs(dir);
  // 100 characters is one more than the longest name allowed.
  dir.write("bad_net.txt", "a1 a2\na2 " + std::string(100, 'x') + "\n");
  dir.write("bad_scores.txt", "a1 b1 5\na1 b2 five\n");
  dir.write("zero_scores.txt", "a1 b1 0\na2 b2 -1\n");
  // The length is given because a string made from the literal alone would end at the NUL byte: 6
  // bytes for the first line and 7 for the second make 13. The scores file below needs its 17 for
  // the same reason.
  dir.write("nul_net.txt", std::string("a1 a2\na1\0 a3\n", 13));
  dir.write("dot_net.txt", "a1 a2\na2 a3\n.a1 a3\n");
  dir.write("nul_scores.txt", std::string("a1 b1 5\na2\0 b1 5\n", 17));
  // 1e300 is itself a finite score, but divided by 1e-10 it is 1e310, beyond the largest double of
  // about 1.8e308. The check therefore has to look at the normalised value as well as the one
  // read.
  dir.write("huge_scores.txt", "a1 a1 1e-10\nb1 b1 1e-10\na1 b1 1e300\n");
  // Lines that are mostly the space between their two labels, so that the
  // reader's buffer boundaries fall there while the line is searched for.
  std::string long_lines;
  for (int k = 0; k < 300; ++k) long_lines += std::string(100, 'x') + std::string(200, ' ') + "b2 1\n";
  dir.write("far_huge_scores.txt", long_lines + "a1 a1 1e-10\nb1 b1 1e-10\na1 b1 1e300\n");
  // Arguments and the full message expected. In the zero_scores case the labels are a1, a2, b1 and
  // b2, hence 2 of the 3 proteins of network A and 2 of the 2 of network B; a score of 0 or -1
  // does not count as positive.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"nul_net.txt", "netB.txt", "scores.txt"},
       "meridox: nul_net.txt:2: protein name holding a NUL byte\n"},
      {{"netA.txt", "dot_net.txt", "scores.txt"},
       "meridox: dot_net.txt:3: protein name .a1 and the name a1 of line 1 are one name to "
       "meridox (a leading '.' is not told apart); rename one\n"},
      {{"netA.txt", "netB.txt", "nul_scores.txt"},
       "meridox: nul_scores.txt:2: protein label holding a NUL byte\n"},
      {{"netA.txt", "netB.txt", "huge_scores.txt"},
       "meridox: huge_scores.txt:3: the score 1e+300 of a1 and b1 normalises to infinity "
       "(self-scores 1e-10 and 1e-10); no pair score may be infinite\n"},
      {{"netA.txt", "netB.txt", "far_huge_scores.txt"},
       "meridox: far_huge_scores.txt:303: the score 1e+300 of a1 and b1 normalises to infinity "
       "(self-scores 1e-10 and 1e-10); no pair score may be infinite\n"},
      {{"bad_net.txt", "netB.txt", "scores.txt"},
       "meridox: bad_net.txt:2: protein name longer than 99 characters\n"},
      {{"netA.txt", "netB.txt", "bad_scores.txt"},
       "meridox: bad_scores.txt:2: score is not a finite number: 'five'\n"},
      {{"netA.txt", "netB.txt", "zero_scores.txt"},
       "meridox: zero_scores.txt: no protein of network A has a positive score with a protein of "
       "network B, so every aligned pair would score 0; its labels name 2 of the 3 proteins of "
       "network A and 2 of the 2 of network B as written, and every label names one of them\n"},
  };
  for (const auto& [args, message] : cases) {
    auto r = run_program(MERIDOX_BIN, args, dir.path());
    EXPECT_EQ(r.status, 1) << args[0] << args[2];
    // The run's last words; the community finder may have spoken before.
    ASSERT_GE(r.err.size(), message.size());
    // Compares the end of the error text only. The size is asserted first because a longer message
    // would make the start position wrap around and substr throw.
    EXPECT_EQ(r.err.substr(r.err.size() - message.size()), message);
    // The run has to stop before normalisation is reported as done, print no infinite value and
    // leave no alignment file that could be taken for a result.
    EXPECT_EQ(r.out.find("Done normalizing"), std::string::npos);
    EXPECT_EQ(r.out.find("inf"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "net1_net2.meridox.nodes_algn.txt"));
  }
}

// Inputs that are read, but whose result the user must hear about.
TEST(CommandLine, WarnsAboutSharedLabelsAndMissingSelfScores) {
  TempDir dir;
  write_small_inputs(dir);
  // With communities files already in the folder, no finder has to run, so its messages cannot mix
  // with the warnings checked here.
  dir.write("Communities_net1.txt", "");
  dir.write("Communities_net2.txt", "");
  dir.write("shared.txt", "b1\tb2\na2\tb1\n.a1 b2\n");  // a2 and .a1 are labels of A too
  auto r = run_program(MERIDOX_BIN, {"netA.txt", "shared.txt", "scores.txt"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // Searched for within the error text, because this scores file also lacks some self-scores and
  // may cause a warning of its own. The name .a1 counts as shared since its leading dot is not
  // told apart from a1, and it is shown as written.
  EXPECT_NE(r.err.find("meridox: 2 protein names are in both networks (a2, .a1): their scores "
                       "may be filed under the wrong pair or dropped; give one network's names a "
                       "prefix\n"),
            std::string::npos)
      << r.err;

  // Only a1 keeps a self-score, so a2, b1 and b2 are the ones named. Network B is netB.txt again,
  // which shares no name with network A, and the whole error text is compared: this must be the
  // one warning.
  dir.write("selfless.txt", "a1 a1 100\na1 b1 100\na2 b2 50\n");
  r = run_program(MERIDOX_BIN, {"netA.txt", "netB.txt", "selfless.txt"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err,
            "meridox: proteins with cross scores but no self-score in selfless.txt: 1 of network "
            "A (a2) and 2 of network B (b1, b2); their cross scores are divided by the largest "
            "score of the file instead\n");
}
