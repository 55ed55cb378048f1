#include "alignment/result_output.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/result_file.hpp"
#include "support/run_state_fixture.hpp"
#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TempDir;

class ResultOutputTest : public RunStateTest {
 protected:
  void add_final(const char* a, const char* b, double s) {
    aln1.push_back(idA(a));
    aln2.push_back(idB(b));
    scores.push_back(s);
  }
  std::string pairs_file() {
    std::string path = (dir_.path() / "nodes.txt").string();
    write_aligned_pairs(path.c_str());
    return read_file(path);
  }
  std::string edges_file() {
    std::string path = (dir_.path() / "edges.txt").string();
    write_conserved_edges(path.c_str());
    return read_file(path);
  }
  TempDir dir_;
};

TEST_F(ResultOutputTest, AlignedPairsCarryTheirPairScore) {
  set_networks("a1 a2\n", "b1 b2\n");
  set_ab({{0.3, 0.0}, {0.25, 1.0 / 3}});
  add_final("a1", "b1", 0.9);  // recorded 0.9, written with AB's 0.3
  add_final("a2", "b2", 0.5);
  EXPECT_EQ(pairs_file(), "a1\tb1\t0.300000\na2\tb2\t0.333333\n");
}

TEST_F(ResultOutputTest, ConservedEdgesNameTheLaterPairFirst) {
  set_networks("a1 a2\n", "b1 b2\nb3 b4\n");
  fill_ab(0.0);
  add_final("a1", "b1", 0.1);
  add_final("a2", "b2", 0.1);
  EXPECT_EQ(edges_file(), "a2_b2\ta1_b1\n");

  aln2[1] = idB("b3");  // b1 and b3 do not interact
  EXPECT_EQ(edges_file(), "");
}

TEST_F(ResultOutputTest, EmptyAlignmentGivesEmptyFiles) {
  set_networks("a1 a2\n", "b1 b2\n");
  fill_ab(0.0);
  EXPECT_EQ(pairs_file(), "");
  EXPECT_EQ(edges_file(), "");
  add_final("a1", "b1", 0.1);
  EXPECT_EQ(edges_file(), "");
}

// Lines come by later pair, then earlier pair, both ascending, also when a
// protein stands in two final pairs and for self-interactions.
TEST_F(ResultOutputTest, EdgeLinesFollowPairOrder) {
  set_networks("a1 a2\na2 a3\na1 a3\na3 a3\n", "b1 b2\nb2 b3\nb1 b3\nb3 b4\nb4 b4\nb1 b4\n");
  fill_ab(0.0);
  add_final("a3", "b3", 0);
  add_final("a1", "b1", 0);
  add_final("a3", "b4", 0);
  add_final("a2", "b2", 0);
  EXPECT_EQ(edges_file(),
            "a1_b1\ta3_b3\n"
            "a3_b4\ta3_b3\n"
            "a3_b4\ta1_b1\n"
            "a2_b2\ta3_b3\n"
            "a2_b2\ta1_b1\n");
}

// The neighbour-driven search finds exactly the pairs a test of every two
// final pairs finds, in the same order.
TEST_F(ResultOutputTest, EdgesAgreeWithTestingEveryPairOfPairs) {
  std::mt19937 rng(5);
  std::string ta, tb;
  for (int k = 0; k < 400; ++k) {
    ta += "a" + std::to_string(rng() % 50) + " a" + std::to_string(rng() % 50) + "\n";
    tb += "b" + std::to_string(rng() % 50) + " b" + std::to_string(rng() % 50) + "\n";
  }
  set_networks(ta, tb);
  fill_ab(0.0);
  for (int k = 0; k < 70; ++k) {
    aln1.push_back(static_cast<int32_t>(rng() % sizeA));
    aln2.push_back(static_cast<int32_t>(rng() % sizeB));
    scores.push_back(0);
  }
  std::string expected;
  for (std::size_t i = 1; i < aln1.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (A.IsNeighbour(aln1[i], aln1[j]) >= 0 && B.IsNeighbour(aln2[i], aln2[j]) >= 0) {
        expected += std::string(nodesA->GetLabel(aln1[i])) + "_" + nodesB->GetLabel(aln2[i]) +
                    "\t" + nodesA->GetLabel(aln1[j]) + "_" + nodesB->GetLabel(aln2[j]) + "\n";
      }
    }
  }
  EXPECT_GT(expected.size(), 100u);
  EXPECT_EQ(edges_file(), expected);
}

TEST_F(ResultOutputTest, ReplacesAnEarlierResultAndLeavesNoTemporaryFile) {
  set_networks("a1 a2\n", "b1 b2\n");
  fill_ab(0.5);
  dir_.write("nodes.txt", "old contents that are longer than the new ones\n");
  add_final("a1", "b2", 0.5);
  EXPECT_EQ(pairs_file(), "a1\tb2\t0.500000\n");
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir_.path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

TEST_F(ResultOutputTest, UnwritableResultEndsTheRunAndKeepsTheOldFile) {
  set_networks("a1 a2\n", "b1 b2\n");
  fill_ab(0.5);
  add_final("a1", "b2", 0.5);
  // A folder in the result's place cannot be replaced by the written file.
  fs::create_directory(dir_.path() / "nodes.txt");
  const std::string path = (dir_.path() / "nodes.txt").string();
  EXPECT_EXIT(write_aligned_pairs(path.c_str()), testing::ExitedWithCode(1),
              "meridox: cannot write .*nodes.txt: ");
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);

  const std::string missing = (dir_.path() / "no/such/folder.txt").string();
  EXPECT_EXIT(write_conserved_edges(missing.c_str()), testing::ExitedWithCode(1),
              "meridox: cannot write .*folder.txt: No such file or directory");
}

// Writes both result files in `dir`, loses the edges file's temporary file
// before the renames, and commits the two together.
void commit_with_lost_second_file(const fs::path& dir) {
  const std::string nodes_name = (dir / "nodes.txt").string();
  const std::string edges_name = (dir / "edges.txt").string();
  ResultFile nodes(nodes_name.c_str());
  ResultFile edges(edges_name.c_str());
  nodes.check(std::fputs("new\n", nodes.stream()));
  edges.check(std::fputs("new\n", edges.stream()));
  fs::remove(edges_name + ".tmp." + std::to_string(getpid()));
  ResultFile::commit_together({&nodes, &edges});
}

// The nodes file is renamed into place, then the edges file cannot be: the
// new nodes file does not stay beside the earlier edges file.
TEST_F(ResultOutputTest, ASecondRenameThatFailsTakesBackTheFirst) {
  dir_.write("nodes.txt", "old\n");
  dir_.write("edges.txt", "old\n");
  EXPECT_EXIT(commit_with_lost_second_file(dir_.path()), testing::ExitedWithCode(1),
              "meridox: cannot write .*edges.txt: No such file or directory \\(.*nodes.txt of "
              "this run removed again: the results would disagree\\)");
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_.path())) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"edges.txt"});
  EXPECT_EQ(dir_.read("edges.txt"), "old\n");
}

}  // namespace
