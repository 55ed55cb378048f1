/*
 * Checks read_clusters by writing small communities files into a temporary folder and comparing
 * the id lists it yields, or the messages it prints, with the expected ones. A single registry of
 * known proteins serves all the tests, so an expected id can be worked out from its label. The
 * helpers labels and ids take the same range, one giving the text of a line and the other the list
 * it should become.
 */
#include "alignment/communities_reader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using testing_support::TempDir;

// A registry of P1..P200 and the one-letter labels X and Y; P<k> has id k - 1.
const CNodes& registry() {
  // Built on the first call and kept until the program ends, so ids stay the same from test to
  // test.
  static CNodes* nodes = [] {
    auto* r = new CNodes;
    for (int k = 1; k <= 200; ++k) r->Add("P" + std::to_string(k));
    r->Add("X");
    r->Add("Y");
    return r;
  }();
  return *nodes;
}

// Each label ends in a blank, so that ranges can be joined to each other or to other text without
// running together.
std::string labels(int first, int count) {
  std::string s;
  for (int k = first; k < first + count; ++k) s += "P" + std::to_string(k) + " ";
  return s;
}

// Starts from an empty list, so the result holds only what this text gave. The folder outlives the
// read because dir is destroyed on return.
std::vector<IdList> read_text(const std::string& text) {
  TempDir dir;
  std::string path = dir.write("communities.txt", text).string();
  std::vector<IdList> communities;
  read_clusters(path.c_str(), communities, registry());
  return communities;
}

// The counterpart of labels for the same arguments: ids(1, 3) is 0, 1, 2 for P1 P2 P3.
IdList ids(int first, int count) {
  IdList list;
  for (int k = first; k < first + count; ++k) list.push_back(k - 1);
  return list;
}

struct Case {
  const char* what;
  std::string text;
  std::vector<IdList> expected;
};

TEST(ReadClusters, ReadsEachLineIntoOneCommunity) {
  const int32_t X = registry().Search("X");
  // The limit of 150 applies to known labels: 151 drop the whole community, while 150 beside an
  // unknown one are kept. The last case puts 1,100,000 blanks between 100 and 51 labels; a reader
  // that split the line there would give two communities instead of none.
  const std::vector<Case> cases = {
      {"finder format", "0: P1 P2 P3 \n", {{0, 1, 2}}},
      {"first token never looked up", "P9 P1 P2 \n", {{0, 1}}},
      {"one-letter last label before the newline", "0: P1 X\n", {{0, X}}},
      {"one-letter last label with a blank", "0: P1 X \n", {{0, X}}},
      {"runs of blanks and tabs", "0:   P1 \t P2    P3\n", {{0, 1, 2}}},
      {"last line without a newline", "0: P1 P2", {{0, 1}}},
      {"unknown labels skipped", "0: P1 nope P2 \n", {{0, 1}}},
      {"no known label, no community", "0: nope none \n", {}},
      {"label twice kept twice", "0: P1 P2 P1 \n", {{0, 1, 0}}},
      {"comments and empty lines", "# k=3\n\n0: P4 \n\n#0: P1\n", {{3}}},
      {"label only, no community", "0:\n", {}},
      {"a protein in two communities", "0: P1 P2 \n1: P2 P3 \n", {{0, 1}, {1, 2}}},
      {"150 labels", "0: " + labels(1, 150) + "\n", {ids(1, 150)}},
      {"151 labels, none", "0: " + labels(1, 151) + "\n", {}},
      {"151 labels, one unknown", "0: nope " + labels(1, 150) + "\n", {ids(1, 150)}},
      {"label longer than 127 characters skipped",
       "0: P1 " + std::string(300, 'Q') + " P2 \n", {{0, 1}}},
      {"empty file", "", {}},
      {"151 labels on a line of more than 1,023,999 characters, none",
       "0: " + labels(1, 100) + std::string(1100000, ' ') + labels(101, 51) + "\n", {}},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the case's name
  // tells which one failed.
  for (const Case& c : cases) EXPECT_EQ(read_text(c.text), c.expected) << c.what;
}

TEST(ReadClusters, AppendsToTheList) {
  TempDir dir;
  std::string path = dir.write("c.txt", "0: P5 \n").string();
  // The entry already there must survive in front of the new one; P5 has id 4.
  std::vector<IdList> communities = {{7}};
  read_clusters(path.c_str(), communities, registry());
  EXPECT_EQ(communities, (std::vector<IdList>{{7}, {4}}));
}

// The message is compared character for character, so its spelling is part of what the test fixes.
TEST(ReadClusters, MissingFileIsReportedAndLeavesTheListAlone) {
  std::vector<IdList> communities = {{7}};
  testing::internal::CaptureStdout();
  read_clusters("/nonexistent/Communities_net1.txt", communities, registry());
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "cannnot open file /nonexistent/Communities_net1.txt\n");
  EXPECT_EQ(communities, (std::vector<IdList>{{7}}));
}

TEST(ReadClusters, FileThatExistsButCannotBeReadIsReportedWithItsReason) {
  TempDir dir;
  // A directory under the file's name exists, yet its contents cannot be read as a file, which
  // gives a reason other than a missing file.
  std::filesystem::create_directory(dir.path() / "Communities_net1.txt");
  dir.write("Communities_net2.txt", "0: P1 P2 \n");
  std::filesystem::permissions(dir.path() / "Communities_net2.txt", std::filesystem::perms::none);
  std::vector<std::pair<std::string, std::string>> cases = {
      {"Communities_net1.txt", "Is a directory"}};
  // Root reads files whatever their permission bits, so this case would fail when the tests run as
  // root.
  if (geteuid() != 0) cases.push_back({"Communities_net2.txt", "Permission denied"});
  for (const auto& [name, reason] : cases) {
    const std::string path = (dir.path() / name).string();
    std::vector<IdList> communities;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    read_clusters(path.c_str(), communities, registry());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "cannnot open file " + path + "\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "meridox: cannot read communities file " + path + ": " + reason +
                  "; the network has no communities in this run\n");
    // The second file names two known proteins, so an empty list shows that nothing was taken from
    // it.
    EXPECT_TRUE(communities.empty());
  }
}

TEST(ReadClusters, FileOfOtherNetworksIsReadWithAWarning) {
  testing::internal::CaptureStderr();
  const std::string text = "# k=3\n0: Q1 Q2 Q3 \n1: Q4 Q5 \n";
  EXPECT_TRUE(read_text(text).empty());
  const std::string err = testing::internal::GetCapturedStderr();
  // The 5 names are Q1 to Q5: the first token of a line is not counted as a name, nor the comment
  // as a community line. Only part of the message is searched for, because the path before it
  // changes with the temporary folder.
  EXPECT_NE(err.find(": none of the 5 names on its 2 community lines is a protein of the network; "
                     "the file may be left from other networks (delete it to have it made "
                     "again)\n"),
            std::string::npos)
      << err;
}

TEST(ReadClustersDeathTest, NameHoldingANulByteStopsTheRun) {
  // The explicit length of 21 keeps the text behind the NUL, where a plain C string would end
  // after 15 characters. EXPECT_EXIT runs the read in a child process, so its exit does not end
  // the tests; the 2 in the message is the line holding the NUL.
  EXPECT_EXIT(read_text(std::string("0: P1 P2 \n1: P3\0 P4 \n", 21)), testing::ExitedWithCode(1),
              "communities.txt:2: protein name holding a NUL byte");
}

}  // namespace
