#include "scoring/sequence_scores.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <utility>

#include "common/split_work.hpp"
#include "support/run_state_fixture.hpp"
#include "support/gzip_text.hpp"

using SequenceScores = RunStateTest;

TEST_F(SequenceScores, EachCellKeepsTheLargestScoreOfItsPair) {
  set_labels({"P1", "P9", "P8", "P2"}, {"Q1", "Q2"});
  ReadBlast(score_file(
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
  set_labels({"P1"}, {"Q1"});
  ReadBlast(score_file("").c_str());
  EXPECT_EQ(AB.at(0, 0), 0);
  EXPECT_EQ(MaxScore, 0);
}

TEST_F(SequenceScores, LabelsSharedByBothNetworks) {
  // S is a protein of A (id 1) and of B (id 2).
  set_labels({"P1", "S"}, {"Q1", "Q2", "S"});
  ReadBlast(score_file("S P1 10\nS Q1 20\nS X 30\nQ1 Q2 40\n").c_str());
  EXPECT_EQ(AB.at(1, 2), 30);  // row of S in A, column of the larger B id found
  EXPECT_EQ(AB.at(1, 0), 0);
  EXPECT_EQ(MaxScore, 40);  // pairs within a network count all the same
}

// The name index does not tell ".P1" from "P1": such a label gets the
// protein's scores, and a warning says so; a file written as the networks
// are gives none.
TEST_F(SequenceScores, LabelsDifferingByALeadingDotAreWarnedAbout) {
  set_labels({"P1", ".P2"}, {"Q1"});
  testing::internal::CaptureStderr();
  ReadBlast(score_file(".P1 Q1 5\nP2 Q1 6\n.P2 Q1 1\nP1 Q1 2\nQ1 .P1 1\n").c_str());
  const std::string warned = testing::internal::GetCapturedStderr();
  EXPECT_EQ(AB.at(0, 0), 5);
  EXPECT_EQ(AB.at(1, 0), 6);
  EXPECT_NE(warned.find("3 labels of " + dir.path().string() + "/scores.txt (.P1, P2, ...) name "
                        "a protein only once a leading '.' is added or dropped"),
            std::string::npos)
      << warned;

  testing::internal::CaptureStderr();
  ReadBlast(score_file("P1 Q1 5\n.P2 Q1 6\nX .X 1\n").c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SequenceScores, LargestScoreCountsPairsWithinANetwork) {
  set_labels({"P1", "P2"}, {"Q1"});
  ReadBlast(score_file("P1 Q1 5\nP1 P2 900\nQ1 Q1 7\n").c_str());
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
  set_labels({"P1", "P2", "P3"}, {"Q1", "Q2"});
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
  const std::string path = score_file(text);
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
  set_labels({"P1", "P2"}, {"Q1"});
  std::string text;
  for (int k = 0; k < 2000; ++k) text += "P" + std::to_string(1 + k % 2) + "\nQ1 " + std::to_string(k) + "\n";
  SplitFloor split(0);
  ReadBlast(score_file(text).c_str());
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

using SequenceScoresDeath = RunStateTest;

TEST_F(SequenceScoresDeath, MalformedTriplesNameTheFileAndLine) {
  set_labels({"P1"}, {"Q1"});
  const std::pair<std::string, std::string> cases[] = {
      {"P1 Q1 5\nP1 Q1 high\n", "scores.txt:2: score is not a finite number: 'high'"},
      {"P1 Q1 5\nP1 Q1\n", "scores.txt:2: incomplete triple: the score is missing"},
      {"P1 Q1 5\n\nP1\n", "scores.txt:3: incomplete triple"},
      {"P1 " + std::string(128, 'q') + " 5\n", "scores.txt:1: protein label longer than 127"},
  };
  for (const auto& [text, message] : cases) {
    std::string path = score_file(text);
    EXPECT_EXIT(ReadBlast(path.c_str()), testing::ExitedWithCode(1), message) << text;
  }
}

TEST_F(SequenceScoresDeath, TheFirstErrorOfTheFileIsReportedWhenReadInHalves) {
  set_labels({"P1"}, {"Q1"});
  std::string good;
  for (int k = 0; k < 1000; ++k) good += "P1 Q1 5\n";
  SplitFloor split(0);
  // An error in the second half only: its line counts the first half's lines.
  std::string path = score_file(good + good + "P1 Q1 x\n" + good);
  EXPECT_EXIT(ReadBlast(path.c_str()), testing::ExitedWithCode(1), "scores.txt:2001: score is");
  // Errors in both halves: the earlier one.
  path = score_file(good + "P1 Q1 y\n" + good + "P1 Q1 x\n" + good);
  EXPECT_EXIT(ReadBlast(path.c_str()), testing::ExitedWithCode(1), "scores.txt:1001: score is");
}

namespace {

// What a straightforward reading of the score file gives: every label looked
// up in both registries, every score read by strtod, each cell kept in a map.
struct ReferenceScores {
  std::map<std::pair<int32_t, int32_t>, double> cross;
  std::vector<double> self_a, self_b;
  double max_score = 0;
};

ReferenceScores read_straightforwardly(const std::string& text) {
  ReferenceScores ref;
  ref.self_a.assign(sizeA, 0.0);
  ref.self_b.assign(sizeB, 0.0);
  std::istringstream in(text);
  std::string l1, l2, score;
  while (in >> l1 >> l2 >> score) {
    const double s = std::strtod(score.c_str(), nullptr);
    const int32_t a1 = nodesA->Search(l1), a2 = nodesA->Search(l2);
    const int32_t b1 = nodesB->Search(l1), b2 = nodesB->Search(l2);
    const int32_t aHi = std::max(a1, a2), aLo = std::min(a1, a2);
    const int32_t bHi = std::max(b1, b2), bLo = std::min(b1, b2);
    if (aLo >= 0) {
      if (aHi == aLo) ref.self_a[aHi] = std::max(ref.self_a[aHi], s);
    } else if (aHi >= 0 && bHi >= 0) {
      if (s > 0) {
        double& cell = ref.cross[{aHi, bHi}];
        cell = std::max(cell, s);
      }
    } else if (bLo >= 0) {
      if (bHi == bLo) ref.self_b[bHi] = std::max(ref.self_b[bHi], s);
    } else {
      continue;
    }
    ref.max_score = std::max(ref.max_score, s);
  }
  return ref;
}

// Labels of every length that the look-up table treats apart (short ones
// held in one or two words, 8 and 16 bytes exactly, long ones beside the
// table), with and without a leading '.'.
std::string label(char network, int k) {
  static const int lengths[] = {1, 2, 7, 8, 9, 15, 16, 17, 24, 40};
  std::string name(1, network);
  name += std::to_string(k);
  const int length = lengths[k % 10];
  while (static_cast<int>(name.size()) < length) name += static_cast<char>('a' + name.size() % 26);
  return name;
}

}  // namespace

TEST_F(SequenceScores, EveryWayOfReadingGivesWhatAStraightforwardReadingGives) {
  std::vector<std::string> a, b;
  for (int k = 0; k < 60; ++k) a.push_back(label('P', k));
  for (int k = 0; k < 50; ++k) b.push_back(label('Q', k));
  a.push_back("Shared1");  // a label of both networks
  b.push_back("Shared1");
  set_labels(a, b);

  // Some three megabytes, so that triples run across the reader's blocks;
  // white space of every kind, triples across lines, numbers of every form.
  std::string text;
  unsigned x = 12345;
  auto next = [&] { return x = x * 1103515245u + 12345u, (x >> 8) % 1000003u; };
  const char* gaps[] = {" ", "\t", "  ", "\r\n", "\n", "\v", "\f", " \t "};
  const char* numbers[] = {"%u", "%u.5", "+%u", "%ue-2", "0.%u", "-%u", "%uE1", "0x%x"};
  for (int k = 0; k < 120000; ++k) {
    const unsigned r = next();
    auto pick = [&](unsigned v) -> std::string {
      switch (v % 7) {
        case 0: return a[v / 7 % a.size()];
        case 1: return "." + a[v / 7 % a.size()];
        case 2: return b[v / 7 % b.size()];
        case 3: return "X" + std::to_string(v % 13);  // in neither network
        case 4: return b[v / 7 % b.size()] + "x";    // one byte longer than a label of B
        default: return (v % 2 ? a : b)[v / 7 % 40];
      }
    };
    char number[32];
    std::snprintf(number, sizeof number, numbers[r % 8], next() % 5000);
    text += pick(next()) + gaps[r % 8] + pick(next()) + gaps[(r >> 3) % 8] + number +
            (k % 11 == 0 ? "\n\n" : k % 3 == 0 ? "\r\n" : "\n");
  }
  const ReferenceScores ref = read_straightforwardly(text);
  ASSERT_GT(ref.cross.size(), 1000u);

  const std::string plain = score_file(text);
  const std::string packed = dir.write("scores.txt.gz", testing_support::gzip(text)).string();
  for (const std::string& path : {plain, packed}) {
    // Read whole (large floor), in halves or inflated on a second thread (0).
    for (const int64_t floor : {int64_t{1} << 40, int64_t{0}}) {
      SplitFloor split(floor);
      ReadBlast(path.c_str());
      EXPECT_EQ(MaxScore, ref.max_score);
      EXPECT_EQ(AA, ref.self_a);
      EXPECT_EQ(BB, ref.self_b);
      int64_t stored = 0;
      for (int32_t i = 0; i < sizeA; ++i) {
        int32_t last = -1;
        AB.for_each_cell(i, [&](int32_t j, double s) {
          EXPECT_GT(j, last) << "row " << i << ": columns out of order";
          last = j;
          const auto found = ref.cross.find({i, j});
          EXPECT_EQ(s, found == ref.cross.end() ? 0.0 : found->second) << i << " " << j;
          ++stored;
        });
      }
      EXPECT_EQ(stored, static_cast<int64_t>(ref.cross.size())) << path << " " << floor;
    }
  }
}

TEST_F(SequenceScoresDeath, ErrorsInCompressedFilesNameTheLine) {
  set_labels({"P1"}, {"Q1"});
  std::string good;
  for (int k = 0; k < 100000; ++k) good += "P1 Q1 5\n";
  SplitFloor split(0);  // inflated on a second thread
  const std::string path =
      dir.write("scores.txt.gz", testing_support::gzip(good + "P1\nQ1 x\n" + good)).string();
  EXPECT_EXIT(ReadBlast(path.c_str()), testing::ExitedWithCode(1), "scores.txt.gz:100002: score is");
  std::string damaged = testing_support::gzip(good + good);
  damaged.resize(damaged.size() / 2);
  const std::string cut = dir.write("cut.txt.gz", damaged).string();
  EXPECT_EXIT(ReadBlast(cut.c_str()), testing::ExitedWithCode(1), "cut.txt.gz: the gzip data ends early");
}
