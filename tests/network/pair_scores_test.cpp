#include "network/pair_scores.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

TEST(PairScores, EachCellKeepsItsLargestScoreWhateverTheOrder) {
  std::mt19937 rng(3);
  std::vector<ScoredCell> cells;
  double largest[4][5] = {};
  for (int k = 0; k < 200; ++k) {
    ScoredCell c{static_cast<int32_t>(rng() % 4), static_cast<int32_t>(rng() % 5),
                 1 + static_cast<double>(rng() % 50)};
    cells.push_back(c);
    largest[c.row][c.col] = std::max(largest[c.row][c.col], c.score);
  }
  for (int round = 0; round < 2; ++round) {
    std::vector<ScoredCell> copy = cells;
    if (round == 1) std::shuffle(copy.begin(), copy.end(), rng);
    PairScores t = largest_scores_table(4, 7, copy);
    EXPECT_FALSE(t.is_dense());
    for (int32_t i = 0; i < 4; ++i) {
      int32_t last = -1;
      t.for_each_cell(i, [&](int32_t j, double) {
        EXPECT_GT(j, last);  // ascending, each column once
        last = j;
      });
      for (int32_t j = 0; j < 7; ++j) EXPECT_EQ(t.at(i, j), j < 5 ? largest[i][j] : 0.0);
    }
    // The dense form holds the same cells.
    ASSERT_TRUE(t.make_dense());
    EXPECT_TRUE(t.is_dense());
    EXPECT_EQ(t.held(), 28);
    for (int32_t i = 0; i < 4; ++i)
      for (int32_t j = 0; j < 7; ++j) EXPECT_EQ(t.at(i, j), j < 5 ? largest[i][j] : 0.0);
  }
}

TEST(PairScores, EmptyAndMovedTables) {
  std::vector<ScoredCell> none;
  PairScores t = largest_scores_table(3, 2, none);
  EXPECT_EQ(t.held(), 0);
  EXPECT_EQ(t.at(2, 1), 0.0);
  std::vector<ScoredCell> one{{1, 1, 5.0}};
  PairScores u = largest_scores_table(2, 2, one);
  t = std::move(u);
  EXPECT_EQ(t.rows(), 2);
  EXPECT_EQ(t.at(1, 1), 5.0);
  EXPECT_EQ(u.rows(), 0);
  t.clear();
  EXPECT_EQ(t.rows(), 0);
  EXPECT_EQ(t.held(), 0);
}

// A dense table reshaped within its cells keeps them (same block, no new
// allocation) and every row is a separate run of cells; one that needs more
// rows or cells gets fresh ones. Sizes: rows x cols -> whether reused.
TEST(PairScores, ReusedDenseTablesKeepTheirCellsWhileTheyFit) {
  PairScores t;
  ASSERT_TRUE(t.reuse_dense(6, 10));  // nothing to reuse: allocated
  const double* first = t.dense_rows()[0];
  struct Step {
    int32_t rows, cols;
    bool same_cells;
  };
  for (const Step& step : {Step{5, 12, true}, {6, 10, true}, {2, 30, true}, {3, 30, false}}) {
    SCOPED_TRACE(testing::Message() << step.rows << " x " << step.cols);
    ASSERT_TRUE(t.reuse_dense(step.rows, step.cols));
    EXPECT_TRUE(t.is_dense());
    EXPECT_EQ(t.rows(), step.rows);
    EXPECT_EQ(t.cols(), step.cols);
    EXPECT_EQ(t.dense_rows()[0] == first, step.same_cells);
    for (int32_t i = 0; i < step.rows; ++i)
      for (int32_t j = 0; j < step.cols; ++j) t.dense_rows()[i][j] = i * 100 + j;
    for (int32_t i = 0; i < step.rows; ++i)
      for (int32_t j = 0; j < step.cols; ++j) ASSERT_EQ(t.at(i, j), i * 100 + j);
  }
  PairScores moved = std::move(t);
  first = moved.dense_rows()[0];
  ASSERT_TRUE(moved.reuse_dense(1, 90));
  EXPECT_EQ(moved.dense_rows()[0], first);
}

// The transpose holds every cell seen from its column, ascending, in either
// form; mutual best pairs follow the first maximum of rows and columns.
TEST(PairScores, TransposeAndMutualBestPairsOfRandomTables) {
  std::mt19937 rng(11);
  for (int round = 0; round < 20; ++round) {
    const int32_t rows = 1 + static_cast<int32_t>(rng() % 7), cols = 1 + static_cast<int32_t>(rng() % 7);
    std::vector<ScoredCell> cells;
    for (int k = 0; k < 15; ++k) {
      cells.push_back({static_cast<int32_t>(rng() % rows), static_cast<int32_t>(rng() % cols),
                       1 + static_cast<double>(rng() % 4)});
    }
    PairScores t = largest_scores_table(rows, cols, cells);
    if (round % 2 == 1) {
      ASSERT_TRUE(t.make_dense());
    }
    const PairScores u = transposed(t);
    ASSERT_EQ(u.rows(), cols);
    ASSERT_EQ(u.cols(), rows);
    for (int32_t j = 0; j < cols; ++j) {
      for (int32_t i = 0; i < rows; ++i) EXPECT_EQ(u.at(j, i), t.at(i, j));
      for (int64_t k = u.row_begin(j) + 1; k < u.row_end(j); ++k)
        EXPECT_LT(u.columns()[k - 1], u.columns()[k]);
    }
    // The straightforward search: first maximum of each row and column.
    std::vector<RowColumn> expected;
    for (int32_t i = 0; i < rows; ++i) {
      int32_t best_j = -1;
      for (int32_t j = 0; j < cols; ++j)
        if (t.at(i, j) > (best_j < 0 ? 0.0 : t.at(i, best_j))) best_j = j;
      if (best_j < 0) continue;
      int32_t best_i = 0;
      for (int32_t r = 1; r < rows; ++r)
        if (t.at(r, best_j) > t.at(best_i, best_j)) best_i = r;
      if (best_i == i) expected.push_back({i, best_j});
    }
    const std::vector<RowColumn> found = mutual_best_pairs(t);
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      EXPECT_EQ(found[k].row, expected[k].row);
      EXPECT_EQ(found[k].col, expected[k].col);
    }
  }
}
