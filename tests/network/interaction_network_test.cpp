/*
 * Checks how an interaction network is built from lines of text and what its queries then answer.
 * Most tests pass a literal text through a temporary file and compare node counts and neighbour
 * lists; ids follow the order in which names first appear, so the expected lists are plain
 * numbers. Counting the edges prints a line, so tests capture standard output to see when a count
 * is really made.
 */
#include "network/interaction_network.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/run_program.hpp"

namespace {

// Reads a network from text through a temporary file.
void read_text(CGraph& g, const std::string& text) {
  testing_support::TempDir dir;
  auto path = dir.write("net.txt", text);
  g.Read(path.c_str(), 1);
}

}  // namespace

TEST(InteractionNetwork, RepeatedInteractionsAreStoredOnce) {
  CGraph g;
  // The carriage return must not stick to P1, or a third node would appear.
  read_text(g, "P1 P2\nP2\tP1\r\nP1 P2 0.7\n");
  EXPECT_EQ(g.get_num_nodes(), 2);
  EXPECT_STREQ(g.get_cnodes()->GetLabel(0), "P1");
  EXPECT_EQ(g.GetNeigh(0), IdList({1}));
  EXPECT_EQ(g.GetNeigh(1), IdList({0}));
  testing::internal::CaptureStdout();
  EXPECT_EQ(g.get_num_edges(), 1);
  EXPECT_EQ(g.get_num_edges(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "in here\n");  // counted once
}

TEST(InteractionNetwork, SelfInteractionsShortLinesAndLastLineWithoutNewline) {
  CGraph g;
  read_text(g, "\nP3 P3\nlonely\n  \nP3 P4\nP4 P5");
  EXPECT_EQ(g.get_num_nodes(), 3);  // "lonely" names no interaction
  EXPECT_EQ(g.GetNeigh(0), IdList({0, 1}));
  EXPECT_EQ(g.GetNeigh(2), IdList({1}));
  testing::internal::CaptureStdout();
  // The neighbour lists hold 0 1, 0 2 and 1: five entries for three interactions, because P3
  // stands only once in its own list.
  EXPECT_EQ(g.get_num_edges(), 3);
  testing::internal::GetCapturedStdout();
}

TEST(InteractionNetwork, EmptyNetworkIsCountedOnEveryCall) {
  CGraph g;
  testing::internal::CaptureStdout();
  // A count of 0 is not remembered, so the second call counts and prints again.
  EXPECT_EQ(g.get_num_edges(), 0);
  EXPECT_EQ(g.get_num_edges(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "in here\nin here\n");
}

TEST(InteractionNetwork, NeighbourTestIsSymmetric) {
  CGraph g;
  read_text(g, "P1 P2\nP1 P3\nP2 P4\n");
  const CNodes& n = *g.get_cnodes();
  auto id = [&](const char* label) { return n.Search(label); };
  const std::pair<const char*, const char*> linked[] = {{"P1", "P2"}, {"P4", "P2"}, {"P1", "P3"}};
  const std::pair<const char*, const char*> unlinked[] = {{"P1", "P4"}, {"P3", "P2"}, {"P3", "P4"}};
  for (auto [x, y] : linked) {
    EXPECT_GE(g.IsNeighbour(id(x), id(y)), 0) << x << " " << y;
    EXPECT_GE(g.IsNeighbour(id(y), id(x)), 0) << y << " " << x;
  }
  for (auto [x, y] : unlinked) {
    EXPECT_EQ(g.IsNeighbour(id(x), id(y)), -1) << x << " " << y;
    EXPECT_EQ(g.IsNeighbour(id(y), id(x)), -1) << y << " " << x;
  }
}

TEST(InteractionNetwork, IsInFindsPositionsInSortedLists) {
  EXPECT_EQ(isIn(3, IdList{}), -1);
  EXPECT_EQ(isIn(3, IdList{3}), 0);
  EXPECT_EQ(isIn(2, IdList{3}), -1);
  // The result is the position, not the value: 7 stands at index 2.
  EXPECT_EQ(isIn(7, IdList{1, 3, 7, 9}), 2);
  EXPECT_EQ(isIn(8, IdList{1, 3, 7, 9}), -1);
  EXPECT_EQ(isIn(10, IdList{1, 3, 7, 9}), -1);
}

TEST(InteractionNetwork, LongLinesAreReadWhole) {
  // Whatever the length of a line, its first two names are its interaction
  // and the rest is ignored, also across a boundary of 14,999 characters.
  for (std::size_t filler : {14999u - 6u, 14999u, 70000u}) {
    // The first filler ends exactly at the boundary: 6 + 14,993 = 14,999. A reader cutting there
    // would take P5 P6 for a line of its own and find five nodes.
    CGraph g;
    read_text(g, "P1 P2 " + std::string(filler, 'x') + " P5 P6\nP2 P3\n");
    EXPECT_EQ(g.get_num_nodes(), 3) << filler;
    EXPECT_EQ(g.GetNeigh(1), IdList({0, 2})) << filler;
  }
}

TEST(InteractionNetworkDeath, NameLongerThan99CharactersStopsTheRun) {
  testing_support::TempDir dir;
  auto path = dir.write("net.txt", "P1 P2\nP1 " + std::string(100, 'n') + "\n");
  CGraph g;
  // The exit happens in a child process, so the checks below still run.
  EXPECT_EXIT(g.Read(path.c_str(), 1), testing::ExitedWithCode(1),
              "net.txt:2: protein name longer than 99 characters");
  CGraph ok;
  EXPECT_TRUE(ok.LineProcess("P1 " + std::string(99, 'n'), 1));
  EXPECT_FALSE(ok.LineProcess("P1 " + std::string(100, 'n'), 1));
}
