#include "alignment/core_mapping.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "alignment/core_filter.hpp"
#include "alignment/assignment/hungarian.hpp"
#include "common/split_work.hpp"
#include "support/run_state_fixture.hpp"

namespace {

using CoreMappingTest = RunStateTest;

// Sets the core lists to pairs (k, k) with the given scores.
void set_core_scores(const std::vector<double>& values) {
  core_g1.clear();
  core_g2.clear();
  score = values;
  for (std::size_t k = 0; k < values.size(); ++k) {
    core_g1.push_back(static_cast<int32_t>(k));
    core_g2.push_back(static_cast<int32_t>(k) + 100);
  }
}

std::string run_filter() {
  testing::internal::CaptureStdout();
  filter_core();
  return testing::internal::GetCapturedStdout();
}

TEST(PercentileIndex, IsTheLargestIntegerStrictlyBelowTheShare) {
  const std::vector<std::pair<std::size_t, int32_t>> cases = {
      {1, 0}, {2, 1}, {10, 8}, {20, 16}, {40, 33}, {100, 84}, {7, 5}, {1000, 849}};
  for (auto [n, k] : cases) EXPECT_EQ(percentile_index(n, 0.85), k) << n;
}

TEST_F(CoreMappingTest, FilterKeepsScoresAtTheQuantile) {
  set_core_scores({0.5, 0.1, 0.9, 0.3, 1.0, 0.2, 0.8, 0.4, 0.6, 0.7});
  EXPECT_EQ(run_filter(),
            "0.900000 0.550000 8 10\n"
            "score threshold  0.900000\n"
            "Done filtering 2\n");
  EXPECT_EQ(core_g1, (IdList{2, 4}));
  EXPECT_EQ(core_g2, (IdList{102, 104}));
  EXPECT_EQ(score, (std::vector<double>{0.9, 1.0}));
}

TEST_F(CoreMappingTest, FilterOfTwentyScoresUsesIndexSixteen) {
  std::vector<double> values;
  for (int k = 1; k <= 20; ++k) values.push_back(k / 20.0);
  set_core_scores(values);
  std::string out = run_filter();
  EXPECT_EQ(out.substr(0, out.find('\n')), "0.850000 0.525000 16 20");
  EXPECT_EQ(score.size(), 4u);  // 0.85, 0.9, 0.95, 1.0: equal to the threshold stays
}

TEST_F(CoreMappingTest, FilterFallsBackToTheMeanBelowOneTenThousandth) {
  set_core_scores({0, 0, 0, 0, 1.0, 0, 0, 0, 0, 0});
  EXPECT_EQ(run_filter(),
            "0.000000 0.100000 8 10\n"
            "score threshold  0.100000\n"
            "Done filtering 1\n");
  EXPECT_EQ(core_g1, (IdList{4}));

  set_core_scores({0, 0, 0});
  EXPECT_EQ(run_filter(),
            "0.000000 0.000000 2 3\n"
            "score threshold  0.000000\n"
            "Done filtering 3\n");

  // 0.0001 itself is not below the limit: it is the threshold.
  set_core_scores({0.0001, 0.0001, 0.00005});
  run_filter();
  EXPECT_EQ(score, (std::vector<double>{0.0001, 0.0001}));
}

TEST_F(CoreMappingTest, MutualBestPairsWithoutCommunities) {
  set_ab({{0.9, 0.8}, {0.7, 0.1}});
  mutual_best_core();
  EXPECT_EQ(core_g1, (IdList{0}));
  EXPECT_EQ(core_g2, (IdList{0}));
  EXPECT_EQ(score, (std::vector<double>{0.9}));

  // Ties go to the first column and the first row (column 1 keeps row 0, so
  // row 2 is not its mutual best); a row of zeros has no partner.
  set_ab({{0.5, 0.5, 0.0}, {0.0, 0.0, 0.0}, {0.2, 0.5, 0.4}, {0.0, 0.0, 0.5}});
  mutual_best_core();
  EXPECT_EQ(core_g1, (IdList{0, 3}));
  EXPECT_EQ(core_g2, (IdList{0, 2}));
}

TEST_F(CoreMappingTest, CoreMappingWithoutCommunitiesTakesMutualBestPairs) {
  std::strcpy(communities_fn1, "/nonexistent/c1.txt");
  std::strcpy(communities_fn2, "/nonexistent/c2.txt");
  set_ab({{0.9, 0.8}, {0.7, 0.1}});
  testing::internal::CaptureStdout();
  core_mapping();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "cannnot open file /nonexistent/c1.txt\ncannnot open file /nonexistent/c2.txt\n");
  EXPECT_EQ(core_g1, (IdList{0}));
}

TEST_F(CoreMappingTest, OneCommunityEachSide) {
  set_ab({{0.9, 0.5, 0.1}, {0.8, 0.2, 0.0}});
  grs1 = {{0, 1}};
  grs2 = {{0, 1, 2}};
  testing::internal::CaptureStdout();
  map_clusters();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "starting core mapping 1 1\n"
            "finished mapping clusters\n start map details\n"
            "0 0  2 3 1.300000\n"
            "0.800000 0.650000 1 2\n"
            "score threshold  0.800000\n"
            "Done filtering 1\n");
  EXPECT_EQ(core_g1, (IdList{1}));
  EXPECT_EQ(core_g2, (IdList{0}));
  EXPECT_EQ(score, (std::vector<double>{0.8}));
}

TEST_F(CoreMappingTest, MatchedCommunitiesAddEachPairOnce) {
  // Community 0 of A and 0 of B pair 0-0 and 1-1; communities 1 pair 0-0
  // again and 2-2. Community 2 of A gets no partner (more communities of A).
  set_ab({{0.9, 0.0, 0.0, 0.0}, {0.0, 0.8, 0.0, 0.0}, {0.0, 0.0, 0.7, 0.0}, {0.0, 0.0, 0.0, 0.0}});
  grs1 = {{0, 1}, {0, 2}, {3}};
  grs2 = {{0, 1}, {0, 2}};
  percentile = 0.0;  // keep the whole core, to see what was added
  testing::internal::CaptureStdout();
  map_clusters();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "starting core mapping 3 2\n"
            "finished mapping clusters\n start map details\n"
            "0 0  2 2 1.700000\n"
            "1 1  2 2 1.600000\n"
            "0.700000 0.800000 0 3\n"
            "score threshold  0.700000\n"
            "Done filtering 3\n");
  EXPECT_EQ(core_g1, (IdList{0, 1, 2}));
  EXPECT_EQ(core_g2, (IdList{0, 1, 2}));
}

TEST_F(CoreMappingTest, OneProteinWithTwoPartnersEntersTwice) {
  // A's 0 is paired with B's 0 in the first matched pair of communities and
  // with B's 1 in the second.
  set_ab({{0.6, 0.5}, {0.0, 0.0}});
  grs1 = {{0}, {0, 1}};
  grs2 = {{0}, {1}};
  percentile = 0.0;
  testing::internal::CaptureStdout();
  map_clusters();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(core_g1, (IdList{0, 0}));
  EXPECT_EQ(core_g2, (IdList{0, 1}));
  EXPECT_EQ(score, (std::vector<double>{0.6, 0.5}));
}

// Random communities of up to 20 members (some empty, some sharing members,
// a member listed twice) over scores with ties and zeros.
std::vector<IdList> random_communities(std::mt19937& rng, int32_t count, int32_t proteins) {
  std::uniform_int_distribution<int32_t> size(0, 20), member(0, proteins - 1);
  std::vector<IdList> communities(count);
  for (IdList& c : communities) {
    for (int32_t k = size(rng); k > 0; --k) c.push_back(member(rng));
  }
  return communities;
}

// Every cell of the community score table, dense or sparse scores, on one
// core or two, is the total CHungarian gives on get_sim_mat's matrix, to the
// bit; cells of total 0 are not stored.
TEST_F(CoreMappingTest, CommunityScoreTableAgreesWithOneSolverPerPair) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> level(0, 8);
  std::vector<std::vector<double>> cells(60, std::vector<double>(50, 0.0));
  for (auto& row : cells) {
    for (double& v : row) v = level(rng) < 4 ? 0.0 : level(rng) * 0.1;
  }
  cells[7].assign(50, 0.0);
  grs1 = random_communities(rng, 25, 60);
  grs2 = random_communities(rng, 30, 50);
  grs1[3].clear();
  grs2[4] = {7, 7, 8};
  const int64_t usual_floor = meridox::split_floor();
  for (const bool dense : {false, true}) {
    set_ab(cells, dense);
    for (const int64_t floor : {usual_floor, int64_t{0}}) {
      meridox::split_floor() = floor;
      const PairScores table = community_score_table();
      meridox::split_floor() = usual_floor;
      SCOPED_TRACE(testing::Message() << (dense ? "dense" : "sparse") << " floor " << floor);
      ASSERT_EQ(table.rows(), 25);
      ASSERT_EQ(table.cols(), 30);
      for (int32_t i = 0; i < 25; ++i) {
        for (int32_t j = 0; j < 30; ++j) {
          ScoreMatrix m = get_sim_mat(grs1[i], grs2[j]);
          double want = 0.0;
          {
            CHungarian solver(m);
            solver.hungarian(grs1[i], grs2[j]);
            want = solver.get_score_mapping();
          }
          Free(static_cast<long>(grs1[i].size()), m);
          const double got = table.at(i, j);
          EXPECT_EQ(std::memcmp(&got, &want, sizeof(double)), 0) << i << " " << j;
        }
      }
    }
  }
}

TEST_F(CoreMappingTest, GetSimMatCopiesTheCells) {
  set_ab({{0.1, 0.2, 0.3}, {0.4, 0.5, 0.6}});
  ScoreMatrix m = get_sim_mat({1, 0}, {2, 2, 0});
  EXPECT_EQ((std::vector<double>{m[0][0], m[0][1], m[0][2], m[1][0], m[1][1], m[1][2]}),
            (std::vector<double>{0.6, 0.6, 0.4, 0.3, 0.3, 0.1}));
  Free(2, m);
}

}  // namespace
