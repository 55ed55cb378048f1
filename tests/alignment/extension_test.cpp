#include "alignment/extension.hpp"

#include <gtest/gtest.h>

#include <random>

#include "alignment/core_mapping.hpp"
#include "common/split_work.hpp"
#include "support/run_state_fixture.hpp"

namespace {

class ExtensionTest : public RunStateTest {
 protected:
  // Sets the AB cell of (label of A, label of B).
  static void set(const char* a, const char* b, double s) { set_cell(idA(a), idB(b), s); }
  static void add_core(const char* a, const char* b) {
    core_g1.push_back(idA(a));
    core_g2.push_back(idB(b));
    score.push_back(AB.at(idA(a), idB(b)));
  }
  static std::string run_extension() {
    testing::internal::CaptureStdout();
    extension(0.01);
    return testing::internal::GetCapturedStdout();
  }
};

// The lines of one iteration, from the count of aligned proteins to its result.
std::string iteration(int done1, int done2, bool choose, const std::string& sizes, int pairs,
                      int n1, int n2, int new_pairs) {
  std::string s = "Proteins already aligned:  graph A " + std::to_string(done1) + " , graph B " +
                  std::to_string(done2) + "\n";
  if (choose) s += "in here - get candidate\ngr1, gr2 .size () " + sizes + " \n";
  s += "Start getting neighbours of candidate  proteins (not in core) " + std::to_string(pairs) +
       " " + std::to_string(n1) + " " + std::to_string(n2) + " \n";
  s += n1 > 0 ? "Get neighbours of 0\n" : "";
  s += "Finished getting neighbours of candidate proteins in the first graph\n";
  s += n2 > 0 ? "Get neighbours of 0\n" : "";
  s += "Finished getting neighbours of candidate proteins in the second graph\n"
       "Updating similarity matrix\nFinish getting neighbour\nFinish Hungarian mapping\n";
  s += "Size of mapped pairs " + std::to_string(pairs + new_pairs) + " (" +
       std::to_string(new_pairs) + " new)\n";
  return s;
}

TEST_F(ExtensionTest, InitFirstmarkCountsEachProteinOnce) {
  set_networks("a1 a2\na2 a3\n", "b1 b2\n");
  core_g1 = {0, 0, 2};
  core_g2 = {0, 1, 1};
  testing::internal::CaptureStdout();
  init_firstmark();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "done first mark\n");
  EXPECT_EQ(mark1, (IdList{1, -1, 1}));
  EXPECT_EQ(mark2, (IdList{1, 1}));
  EXPECT_EQ(done1, 2);
  EXPECT_EQ(done2, 2);
}

TEST_F(ExtensionTest, EmptyCorePairsEveryProteinAgainstEveryOther) {
  set_networks("a1 a2\n", "b1 b2\nb2 b3\n");
  fill_ab(0.0);
  set("a1", "b2", 0.5);
  set("a2", "b3", 0.4);
  set("a2", "b1", 0.3);
  std::string out = run_extension();
  // No aligned pair: every protein is a candidate and the similarity is AB.
  EXPECT_EQ(out, "Start extension\ndone first mark\n" +
                     iteration(0, 0, true, "0 0", 0, 2, 3, 2) +
                     "Proteins already aligned:  graph A 2 , graph B 2\n"
                     "in here - get candidate\ngr1, gr2 .size () 0 1 \n"
                     "Finish extension mapping\n");
  EXPECT_EQ(core_g1, (IdList{idA("a1"), idA("a2")}));
  EXPECT_EQ(core_g2, (IdList{idB("b2"), idB("b3")}));
  EXPECT_EQ(score, (std::vector<double>{0.5, 0.4}));
  EXPECT_EQ(mark2[idB("b1")], 0);  // chosen as a candidate when the loop ended
}

TEST_F(ExtensionTest, CoreCoveringNetworkAEndsAtOnce) {
  set_networks("a1 a2\n", "b1 b2\nb2 b3\n");
  fill_ab(0.2);
  add_core("a1", "b1");
  add_core("a2", "b2");
  EXPECT_EQ(run_extension(),
            "Start extension\ndone first mark\n"
            "Proteins already aligned:  graph A 2 , graph B 2\n"
            "in here - get candidate\ngr1, gr2 .size () 0 1 \n"
            "Finish extension mapping\n");
  EXPECT_EQ(core_g1.size(), 2u);
}

TEST_F(ExtensionTest, AcceptanceThresholdIsStrict) {
  // The core pair scores 0, so the candidates' similarity is their own score.
  for (double s : {0.01, 0.0100001}) {
    reset_run_state();
    set_networks("a1 a2\n", "b1 b2\n");
    fill_ab(0.0);
    set("a2", "b2", s);
    add_core("a1", "b1");
    std::string out = run_extension();
    if (s == 0.01) {
      // Rejected: one last iteration over all free proteins proposes it again.
      EXPECT_EQ(out, "Start extension\ndone first mark\n" +
                         iteration(1, 1, true, "1 1", 1, 1, 1, 0) +
                         iteration(1, 1, false, "", 1, 1, 1, 0) + "Finish extension mapping\n");
      EXPECT_EQ(mark1, (IdList{1, -1}));
      EXPECT_EQ(mark2, (IdList{1, -1}));
      EXPECT_EQ(core_g1.size(), 1u);
    } else {
      EXPECT_EQ(core_g1, (IdList{0, 1}));
      EXPECT_EQ(done1, 2);
    }
  }
}

TEST_F(ExtensionTest, CandidatesLeftWithoutPartnerBecomeFree) {
  // Two candidates of B against one of A: b2 gets the filler row and is free
  // again; the accepted pair's score is its neighbourhood similarity.
  set_networks("a1 a2\n", "b1 b2\nb1 b3\n");
  fill_ab(0.0);
  set("a1", "b1", 0.4);
  set("a2", "b2", 0.1);
  set("a2", "b3", 0.5);
  add_core("a1", "b1");
  std::string out = run_extension();
  EXPECT_EQ(out, "Start extension\ndone first mark\n" +
                     iteration(1, 1, true, "1 2", 1, 1, 2, 1) +
                     "Proteins already aligned:  graph A 2 , graph B 2\n"
                     "in here - get candidate\ngr1, gr2 .size () 0 1 \n"
                     "Finish extension mapping\n");
  EXPECT_EQ(core_g1, (IdList{idA("a1"), idA("a2")}));
  EXPECT_EQ(core_g2, (IdList{idB("b1"), idB("b3")}));
  EXPECT_DOUBLE_EQ(score[1], 0.5 + 0.4 / 4);
  EXPECT_EQ(mark2[idB("b2")], 0);
}

TEST_F(ExtensionTest, LastIterationPairsAllFreeProteins) {
  // a3-b5 is proposed twice among neighbours and rejected (0.005); a4 and b3
  // are nobody's neighbours and meet only in the last iteration, which runs
  // over all free proteins after the iteration that accepted nothing.
  set_networks("a1 a2\na1 a3\na4 a5\n", "b1 b2\nb1 b5\nb3 b4\n");
  fill_ab(0.0);
  set("a2", "b2", 0.5);
  set("a3", "b5", 0.005);
  set("a4", "b3", 0.3);
  add_core("a1", "b1");
  std::string out = run_extension();
  EXPECT_EQ(out, "Start extension\ndone first mark\n" +
                     iteration(1, 1, true, "2 2", 1, 2, 2, 1) +
                     iteration(2, 2, true, "1 1", 2, 1, 1, 0) +
                     iteration(2, 2, false, "", 2, 3, 3, 1) + "Finish extension mapping\n");
  EXPECT_EQ(core_g1, (IdList{idA("a1"), idA("a2"), idA("a4")}));
  EXPECT_EQ(core_g2, (IdList{idB("b1"), idB("b2"), idB("b3")}));
  EXPECT_EQ(mark1[idA("a3")], -1);
  EXPECT_EQ(mark2[idB("b5")], -1);
}

// The pair scores in the sparse form (sequence mode) and in the dense form
// (function mode), on one core or with every large-work loop on two, give the
// same alignment, printed lines included: random networks and communities,
// mostly zero scores on a few levels so that ties abound.
TEST_F(ExtensionTest, SparseAndDenseScoresAlignAlike) {
  for (int trial = 0; trial < 6; ++trial) {
    std::mt19937 rng(100 + trial);
    std::string ta, tb;
    for (int k = 0; k < 160; ++k) {
      ta += "a" + std::to_string(rng() % 70) + " a" + std::to_string(rng() % 70) + "\n";
      tb += "b" + std::to_string(rng() % 90) + " b" + std::to_string(rng() % 90) + "\n";
    }
    std::vector<std::vector<double>> cells;
    std::vector<IdList> communities1, communities2;
    std::string out[4];
    IdList pairs1[4], pairs2[4];
    std::vector<double> pair_scores[4];
    const int64_t usual_floor = meridox::split_floor();
    for (int v = 0; v < 4; ++v) {
      const bool dense = v % 2 == 1;
      meridox::split_floor() = v < 2 ? usual_floor : 0;
      reset_run_state();
      set_networks(ta, tb);
      if (cells.empty()) {
        cells.assign(sizeA, std::vector<double>(sizeB, 0.0));
        for (auto& row : cells)
          for (double& c : row) c = rng() % 10 == 0 ? 0.05 * (1 + rng() % 8) : 0.0;
        for (int k = 0; k < 12; ++k) {
          communities1.emplace_back();
          communities2.emplace_back();
          for (int m = 0; m < 3 + k % 4; ++m) {
            communities1.back().push_back(static_cast<int32_t>(rng() % sizeA));
            communities2.back().push_back(static_cast<int32_t>(rng() % sizeB));
          }
        }
      }
      set_ab(cells, dense);
      grs1 = trial % 3 == 0 ? std::vector<IdList>{} : communities1;
      grs2 = communities2;
      testing::internal::CaptureStdout();
      if (grs1.empty()) {
        mutual_best_core();
      } else {
        map_clusters();
      }
      extension(0.01);
      out[v] = testing::internal::GetCapturedStdout();
      pairs1[v] = core_g1;
      pairs2[v] = core_g2;
      pair_scores[v] = score;
    }
    meridox::split_floor() = usual_floor;
    for (int v = 1; v < 4; ++v) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << " variant " << v);
      EXPECT_EQ(out[0], out[v]);
      EXPECT_EQ(pairs1[0], pairs1[v]);
      EXPECT_EQ(pairs2[0], pairs2[v]);
      EXPECT_EQ(pair_scores[0], pair_scores[v]);
    }
    EXPECT_GT(pairs1[0].size(), 10u);
  }
}

}  // namespace
