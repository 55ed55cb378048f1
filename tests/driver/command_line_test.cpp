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

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// True when `wanted` appears in `lines` in the same order (other lines may come between).
bool in_order(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
  std::size_t k = 0;
  for (const std::string& line : lines)
    if (k < wanted.size() && line == wanted[k]) ++k;
  return k == wanted.size();
}

void write_small_inputs(const TempDir& dir) {
  dir.write("netA.txt", "a1 a2\na2 a3\n");
  dir.write("netB.txt", "b1\tb2\n");
  dir.write("scores.txt", "a1 a1 100\nb1 b1 400\na1 b1 100\na2 b2 50\n");
}

}  // namespace

TEST(CommandLine, MissingArgumentsPrintUsageAndExitTwo) {
  TempDir dir;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"a"}, {"a", "b"}}) {
    auto r = run_program(MERIDOX_BIN, args, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage: meridox [OPTIONS] NETWORK_A NETWORK_B SCORES"), std::string::npos);
  }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
  TempDir dir;
  for (const char* flag : {"--help", "-h"}) {
    auto r = run_program(MERIDOX_BIN, {flag}, dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: meridox"), std::string::npos);
    EXPECT_EQ(r.err, "");
  }
  auto r = run_program(MERIDOX_BIN, {"--version"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("meridox ", 0), 0u);
}

TEST(CommandLine, UnreadableInputStopsBeforeAnythingIsWritten) {
  TempDir dir;
  write_small_inputs(dir);
  const std::vector<std::vector<std::string>> cases = {
      {"missing.txt", "netB.txt", "scores.txt"},
      {"netA.txt", "netB.txt", "missing.txt"},
      {"netA.txt", "netB.txt", "scores.txt", "missing.txt"},
  };
  for (const auto& args : cases) {
    auto r = run_program(MERIDOX_BIN, args, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "meridox: cannot open missing.txt: No such file or directory\n");
  }
  std::size_t files = 0;
  for (auto& entry : std::filesystem::directory_iterator(dir.path())) (void)entry, ++files;
  EXPECT_EQ(files, 3u);  // nothing was created beside the inputs
}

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
  dir.write("bad_net.txt", "a1 a2\na2 " + std::string(100, 'x') + "\n");
  dir.write("bad_scores.txt", "a1 b1 5\na1 b2 five\n");
  dir.write("zero_scores.txt", "a1 b1 0\na2 b2 -1\n");
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"bad_net.txt", "netB.txt", "scores.txt"},
       "meridox: bad_net.txt:2: protein name longer than 99 characters\n"},
      {{"netA.txt", "netB.txt", "bad_scores.txt"},
       "meridox: bad_scores.txt:2: score is not a finite number: 'five'\n"},
      {{"netA.txt", "netB.txt", "zero_scores.txt"},
       "meridox: zero_scores.txt: no positive score for any protein of the two networks; the "
       "scores cannot be normalised\n"},
  };
  for (const auto& [args, message] : cases) {
    auto r = run_program(MERIDOX_BIN, args, dir.path());
    EXPECT_EQ(r.status, 1) << args[0] << args[2];
    // The run's last words; the community finder may have spoken before.
    ASSERT_GE(r.err.size(), message.size());
    EXPECT_EQ(r.err.substr(r.err.size() - message.size()), message);
    EXPECT_EQ(r.out.find("Normalizing"), std::string::npos);
  }
}
