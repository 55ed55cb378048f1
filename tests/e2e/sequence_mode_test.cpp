// End-to-end runs of meridox in the sequence mode on a small fixture whose
// alignment is worked out by hand below.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::run_program;
using testing_support::TempDir;

// Every self-score is 100, so each pair score is the raw score / 100.
// Community {A1 A2 A3} meets {B1 B2 B3}: core A1-B1 (0.9) after the filter;
// the extension adds A2-B2 and A3-B3 (around A1-B1), then A4-B4 (0.05 + 0.7/4
// from A3-B3), then A5-B6 against all free proteins of B (B has no free
// neighbour left), leaving B5 without a partner.
const char kNetA[] = "A1 A2\nA2 A3\nA1 A3\nA3 A4\nA4 A5\n";
const char kNetB[] = "B1 B2\nB2 B3\nB1 B3\nB3 B4\nB5 B6\n";
const char kScores[] =
    "A1 A1 100\nA2 A2 100\nA3 A3 100\nA4 A4 100\nA5 A5 100\n"
    "B1 B1 100\nB2 B2 100\nB3 B3 100\nB4 B4 100\nB5 B5 100\nB6 B6 100\n"
    "A1 B1 90\nA2 B2 80\nA3 B3 70\nA1 B2 50\nA4 B4 5\nA5 B6 30\n";
const char kCommunitiesA[] = "# k=3\n0: A1 A2 A3 \n";
const char kCommunitiesB[] = "0: B1 B2 B3 \n";

const char kNodes[] =
    "A1\tB1\t0.900000\n"
    "A2\tB2\t0.800000\n"
    "A3\tB3\t0.700000\n"
    "A4\tB4\t0.050000\n"
    "A5\tB6\t0.300000\n";
const char kEdges[] =
    "A2_B2\tA1_B1\n"
    "A3_B3\tA1_B1\n"
    "A3_B3\tA2_B2\n"
    "A4_B4\tA3_B3\n";

std::string iteration(const std::string& done, const std::string& sizes,
                      const std::string& counts, const std::string& mapped) {
  return "Proteins already aligned:  graph A " + done +
         "\n"
         "in here - get candidate\n"
         "gr1, gr2 .size () " + sizes + " \n"
         "Start getting neighbours of candidate  proteins (not in core) " + counts + " \n"
         "Get neighbours of 0\n"
         "Finished getting neighbours of candidate proteins in the first graph\n"
         "Get neighbours of 0\n"
         "Finished getting neighbours of candidate proteins in the second graph\n"
         "Updating similarity matrix\n"
         "Finish getting neighbour\n"
         "Finish Hungarian mapping\n"
         "Size of mapped pairs " + mapped + "\n";
}

const std::string kHead =
    "MERIDOX alignment using protein sequence similarity \n"
    "option = 1\n"
    "in here\n"
    "Finish reading graph a.txt   5 proteins  5 interactions \n"
    "in here\n"
    "Finish reading graph b.txt   6 proteins  5 interactions \n"
    "a.txt b.txt Communities_net1.txt Communities_net2.txt\n";

const std::string kScoring =
    "Finish allocating space for  similarity matrix \n"
    "Finish reading blast score. Calculating sequence/function ratio ...\n"
    "Ratio = 0.545455\n"
    " Normalizing similarity matrix \n"
    "Start normalizing matrix 100.000000\n"
    "Done normalizing matrix\n";

const std::string kStdout =
    kHead + kScoring +
    "starting core mapping 1 1\n"
    "finished mapping clusters\n"
    " start map details\n"
    "0 0  3 3 2.400000\n"
    "0.900000 0.800000 2 3\n"
    "score threshold  0.900000\n"
    "Done filtering 1\n"
    "Start extension\n"
    "done first mark\n" +
    iteration("1 , graph B 1", "2 2", "1 2 2", "3 (2 new)") +
    iteration("3 , graph B 3", "1 1", "3 1 1", "4 (1 new)") +
    iteration("4 , graph B 4", "1 0", "4 1 2", "5 (1 new)") +
    "Proteins already aligned:  graph A 5 , graph B 5\n"
    "in here - get candidate\n"
    "gr1, gr2 .size () 0 1 \n"
    "Finish extension mapping\n";

class SequenceModeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("a.txt", kNetA);
    dir_.write("b.txt", kNetB);
    dir_.write("scores.txt", kScores);
  }
  void add_communities() {
    dir_.write("Communities_net1.txt", kCommunitiesA);
    dir_.write("Communities_net2.txt", kCommunitiesB);
  }
  testing_support::RunResult run(const std::string& program = MERIDOX_BIN) {
    return run_program(program, {"a.txt", "b.txt", "scores.txt"}, dir_.path());
  }
  // Names of the entries of the working directory that are not inputs.
  std::string leftovers() const {
    std::string names;
    for (const auto& e : fs::directory_iterator(dir_.path())) {
      std::string name = e.path().filename().string();
      if (name != "a.txt" && name != "b.txt" && name != "scores.txt" &&
          name.rfind("Communities_net", 0) != 0) {
        names += name + " ";
      }
    }
    return names;
  }
  TempDir dir_;
};

TEST_F(SequenceModeRun, AlignsTheFixtureExactly) {
  add_communities();
  auto r = run();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kStdout);
  EXPECT_EQ(dir_.read("net1_net2.meridox.nodes_algn.txt"), kNodes);
  EXPECT_EQ(dir_.read("net1_net2.meridox.edges_algn.txt"), kEdges);
  // The communities files stay for later runs, untouched.
  EXPECT_EQ(dir_.read("Communities_net1.txt"), kCommunitiesA);

  // A second run in the same folder replaces the results with its own.
  dir_.write("net1_net2.meridox.nodes_algn.txt", "stale\n");
  r = run();
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(dir_.read("net1_net2.meridox.nodes_algn.txt"), kNodes);
}

TEST_F(SequenceModeRun, WithoutFinderNorCommunitiesTheCoreIsTheMutualBestPairs) {
  // A copy of meridox with no finder installed beside it.
  TempDir bin;
  fs::copy_file(MERIDOX_BIN, bin.path() / "meridox");
  auto r = run((bin.path() / "meridox").string());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("meridox: cannot start ./CFinder_commandline for a.txt: "),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find("meridox: cannot start ./CFinder_commandline for b.txt: "),
            std::string::npos) << r.err;
  EXPECT_NE(r.out.find("./CFinder_commandline -i a.txt -t 1 -o CFinder_net1\n"
                       "cat ./CFinder_net2/k=*/communities >Communities_net2.txt\n"
                       "Finish allocating"),
            std::string::npos) << r.out;
  EXPECT_NE(r.out.find("cannnot open file Communities_net1.txt\n"
                       "cannnot open file Communities_net2.txt\n"
                       "Start extension\n"),
            std::string::npos) << r.out;
  // The five mutual best pairs form the core; nothing is left to extend.
  EXPECT_EQ(dir_.read("net1_net2.meridox.nodes_algn.txt"), kNodes);
  EXPECT_EQ(dir_.read("net1_net2.meridox.edges_algn.txt"), kEdges);
  EXPECT_FALSE(fs::exists(dir_.path() / "Communities_net1.txt"));
  EXPECT_FALSE(fs::exists(dir_.path() / "Communities_net2.txt"));
}

TEST_F(SequenceModeRun, UnwritableResultFailsWithoutPartialFiles) {
  add_communities();
  // A folder in place of the edges file (unlike a read-only folder, this stops
  // the superuser too): the pairs file is written whole, the edges file cannot
  // be, and the run says so and fails.
  fs::create_directory(dir_.path() / "net1_net2.meridox.edges_algn.txt");
  auto r = run();
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kStdout);
  EXPECT_NE(r.err.find("meridox: cannot write net1_net2.meridox.edges_algn.txt: "),
            std::string::npos) << r.err;
  EXPECT_EQ(dir_.read("net1_net2.meridox.nodes_algn.txt"), kNodes);
  EXPECT_EQ(leftovers(), "net1_net2.meridox.edges_algn.txt net1_net2.meridox.nodes_algn.txt ")
      << "no temporary file may stay";
}

}  // namespace
