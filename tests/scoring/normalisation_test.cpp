#include "scoring/normalisation.hpp"

#include "support/run_state_fixture.hpp"

using Normalisation = RunStateTest;

TEST_F(Normalisation, ScalesBySelfScoresOrByTheLargestScore) {
  set_labels({"a0", "a1", "a2"}, {"b0", "b1"});
  AA[0] = 100;
  AA[1] = 100;  // a2 has no self-score
  BB[0] = 400;
  BB[1] = 100;
  set_cross({{0, 0, 100},    // 100 / sqrt(100 * 400) = 0.5
             {1, 0, 250},    // 1.25 > 1, so 250 / 400
             {1, 1, 150},    // 1.5 > 1, 150 / 100 = 1.5 stays above 1 and is printed
             {2, 0, 300}});  // no self-score for a2: 300 / MaxScore
  MaxScore = 600;
  testing::internal::CaptureStdout();
  NormalizeDistMatrix();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Start normalizing matrix 600.000000\n1.500000\nDone normalizing matrix\n");
  EXPECT_EQ(AB.at(0, 0), 0.5);
  EXPECT_EQ(AB.at(1, 0), 0.625);
  EXPECT_EQ(AB.at(1, 1), 1.5);
  EXPECT_EQ(AB.at(2, 0), 0.5);
  EXPECT_EQ(AB.at(0, 1), 0);
}

TEST_F(Normalisation, RatioCountsReciprocalBestHits) {
  set_labels({"a0", "a1"}, {"b0", "b1"});
  set_cross({{0, 0, 5}, {0, 1, 5}, {1, 1, 3}});
  EXPECT_EQ(GetSeqFuncRatio(), 0.75);  // only (a0, b0) is reciprocal
}

TEST_F(Normalisation, RatioIsOneWithoutReciprocalHits) {
  set_labels({"a0", "a1"}, {"b0"});
  EXPECT_EQ(GetSeqFuncRatio(), 1.0);  // rows of zeros have no best partner
  set_cross({{0, 0, 1}, {1, 0, 2}});
  EXPECT_DOUBLE_EQ(GetSeqFuncRatio(), 1 - 1.0 / 3);
}
