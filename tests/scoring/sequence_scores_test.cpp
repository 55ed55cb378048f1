#include "scoring/sequence_scores.hpp"

#include <algorithm>

#include "common/split_work.hpp"
#include "scoring/scoring_fixture.hpp"

using SequenceScores = ScoringTest;

TEST_F(SequenceScores, EachCellKeepsTheLargestScoreOfItsPair) {
  SetUpNetworks({"P1", "P9", "P8", "P2"}, {"Q1", "Q2"});
  ReadBlast(scores(
      "P1 Q1 50\nQ1 P1 80\n"          // either order, the maximum wins
      "P1 P2 30\nP2\tP1\t25\n"        // within A: not kept
      "P1 P1 200\nP1 P1 150\n"        // self-score
      "Q2 Q1 7e1\nQ2 Q2 +90.5\n"      // within B; exponent and signed forms
      "P1 X1 999\nX1 X2 999\n"        // labels of neither network are skipped
      "P9 Q2 -4\n"                    // a negative score changes nothing
      "P8 Q2 12")                     // last line without a newline
                .c_str());
  EXPECT_EQ(AB.at(0, 0), 80);
  EXPECT_EQ(AA[0], 200);
  EXPECT_EQ(BB[1], 90.5);
  EXPECT_EQ(AB.at(1, 1), 0);
  EXPECT_EQ(AB.at(2, 1), 12);
  EXPECT_EQ(MaxScore, 200);
}

TEST_F(SequenceScores, EmptyFileLeavesEverythingAtZero) {
  SetUpNetworks({"P1"}, {"Q1"});
  ReadBlast(scores("").c_str());
  EXPECT_EQ(AB.at(0, 0), 0);
  EXPECT_EQ(MaxScore, 0);
}

TEST_F(SequenceScores, LabelsSharedByBothNetworks) {
  // S is a protein of A (id 1) and of B (id 2).
  SetUpNetworks({"P1", "S"}, {"Q1", "Q2", "S"});
  ReadBlast(scores("S P1 10\nS Q1 20\nS X 30\nQ1 Q2 40\n").c_str());
  EXPECT_EQ(AB.at(1, 2), 30);  // row of S in A, column of the larger B id found
  EXPECT_EQ(AB.at(1, 0), 0);
  EXPECT_EQ(MaxScore, 40);  // pairs within a network count all the same
}

// The name index does not tell ".P1" from "P1": such a label gets the
// protein's scores, and a warning says so; a file written as the networks
// are gives none.
TEST_F(SequenceScores, LabelsDifferingByALeadingDotAreWarnedAbout) {
  SetUpNetworks({"P1", ".P2"}, {"Q1"});
  testing::internal::CaptureStderr();
  ReadBlast(scores(".P1 Q1 5\nP2 Q1 6\n.P2 Q1 1\nP1 Q1 2\nQ1 .P1 1\n").c_str());
  const std::string warned = testing::internal::GetCapturedStderr();
  EXPECT_EQ(AB.at(0, 0), 5);
  EXPECT_EQ(AB.at(1, 0), 6);
  EXPECT_NE(warned.find("3 labels of " + dir.path().string() + "/scores.txt (.P1, P2, ...) name "
                        "a protein only once a leading '.' is added or dropped"),
            std::string::npos)
      << warned;

  testing::internal::CaptureStderr();
  ReadBlast(scores("P1 Q1 5\n.P2 Q1 6\nX .X 1\n").c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SequenceScores, LargestScoreCountsPairsWithinANetwork) {
  SetUpNetworks({"P1", "P2"}, {"Q1"});
  ReadBlast(scores("P1 Q1 5\nP1 P2 900\nQ1 Q1 7\n").c_str());
  EXPECT_EQ(MaxScore, 900);
  EXPECT_EQ(BB[0], 7);
}

// Sets the size from which a score file is read in two halves on two
// threads, for the life of the object.
class SplitFloor {
 public:
  explicit SplitFloor(int64_t bytes) : saved_(meridox::split_floor()) {
    meridox::split_floor() = bytes;
  }
  ~SplitFloor() { meridox::split_floor() = saved_; }

 private:
  int64_t saved_;
};

TEST_F(SequenceScores, ManyTriplesKeepTheLargestScoreOfEachCell) {
  // Many triples, every cell repeated across the whole file, self-scores
  // in both halves; read whole and in two halves on two threads.
  SetUpNetworks({"P1", "P2", "P3"}, {"Q1", "Q2"});
  std::string text;
  for (int k = 0; k < 300000; ++k) {
    text += "P" + std::to_string(1 + k % 3) + " Q" + std::to_string(1 + k % 2) + " " +
            std::to_string((k * 7919L) % 100003) + "\n";
    if (k % 1000 == 0) text += "Q2 Q2 " + std::to_string(k % 7777) + "\n";
  }
  double expected[3][2] = {};
  double expected_self = 0;
  for (int k = 0; k < 300000; ++k) {
    double& e = expected[k % 3][k % 2];
    e = std::max(e, static_cast<double>((k * 7919L) % 100003));
    if (k % 1000 == 0) expected_self = std::max(expected_self, static_cast<double>(k % 7777));
  }
  const std::string path = scores(text);
  for (const int64_t floor : {int64_t{1} << 40, int64_t{0}}) {
    SplitFloor split(floor);
    ReadBlast(path.c_str());
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 2; ++j) EXPECT_EQ(AB.at(i, j), expected[i][j]) << i << " " << j;
    EXPECT_EQ(BB[1], expected_self);
    EXPECT_EQ(MaxScore, 100002);
  }
}

TEST_F(SequenceScores, HalvesThatDoNotMeetAtATripleAreReadWhole) {
  // The triples run across lines, so the second half starts inside one.
  SetUpNetworks({"P1", "P2"}, {"Q1"});
  std::string text;
  for (int k = 0; k < 2000; ++k) text += "P" + std::to_string(1 + k % 2) + "\nQ1 " + std::to_string(k) + "\n";
  SplitFloor split(0);
  ReadBlast(scores(text).c_str());
  EXPECT_EQ(AB.at(0, 0), 1998);
  EXPECT_EQ(AB.at(1, 0), 1999);
}

TEST_F(SequenceScores, ParsesNumbersAsTheCLibraryDoes) {
  const std::pair<const char*, double> cases[] = {
      {"12", 12}, {"0.5", 0.5}, {"1e-3", 1e-3}, {"+2", 2}, {"-3.25", -3.25}, {"1E2", 100}};
  for (auto [text, value] : cases) {
    double v = -1;
    EXPECT_TRUE(parse_score(text, v)) << text;
    EXPECT_EQ(v, value) << text;
  }
  for (const char* bad : {"abc", "12abc", "", "1.2.3", "inf", "-Infinity", "nan", "1e999"}) {
    double v;
    EXPECT_FALSE(parse_score(bad, v)) << bad;
  }
}

using SequenceScoresDeath = ScoringTest;

TEST_F(SequenceScoresDeath, MalformedTriplesNameTheFileAndLine) {
  SetUpNetworks({"P1"}, {"Q1"});
  const std::pair<std::string, std::string> cases[] = {
      {"P1 Q1 5\nP1 Q1 high\n", "scores.txt:2: score is not a finite number: 'high'"},
      {"P1 Q1 5\nP1 Q1\n", "scores.txt:2: incomplete triple: the score is missing"},
      {"P1 Q1 5\n\nP1\n", "scores.txt:3: incomplete triple"},
      {"P1 " + std::string(128, 'q') + " 5\n", "scores.txt:1: protein label longer than 127"},
  };
  for (const auto& [text, message] : cases) {
    std::string path = scores(text);
    EXPECT_EXIT(ReadBlast(path.c_str()), testing::ExitedWithCode(1), message) << text;
  }
}

TEST_F(SequenceScoresDeath, TheFirstErrorOfTheFileIsReportedWhenReadInHalves) {
  SetUpNetworks({"P1"}, {"Q1"});
  std::string good;
  for (int k = 0; k < 1000; ++k) good += "P1 Q1 5\n";
  SplitFloor split(0);
  // An error in the second half only: its line counts the first half's lines.
  std::string path = scores(good + good + "P1 Q1 x\n" + good);
  EXPECT_EXIT(ReadBlast(path.c_str()), testing::ExitedWithCode(1), "scores.txt:2001: score is");
  // Errors in both halves: the earlier one.
  path = scores(good + "P1 Q1 y\n" + good + "P1 Q1 x\n" + good);
  EXPECT_EXIT(ReadBlast(path.c_str()), testing::ExitedWithCode(1), "scores.txt:1001: score is");
}
