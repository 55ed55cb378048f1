#include "alignment/assignment/hungarian.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "alignment/assignment/slack_passes.hpp"
#include "hungarian_reference.hpp"

namespace {

using Cells = std::vector<std::vector<double>>;

// A score matrix in the callers' layout: a table of row pointers.
class Matrix {
 public:
  explicit Matrix(Cells cells) : cells_(std::move(cells)) {
    for (auto& row : cells_) rows_.push_back(row.data());
  }
  double** get() { return rows_.data(); }
  double at(size_t r, size_t c) const { return cells_[r][c]; }
  // The cells as a sparse table (non-zero cells stored) or a dense one.
  PairScores table(bool dense) const {
    const auto cols = cells_.empty() ? 0 : static_cast<int32_t>(cells_[0].size());
    PairScores t;
    if (dense) {
      EXPECT_TRUE(t.allocate_dense(static_cast<int32_t>(cells_.size()), cols));
      for (size_t r = 0; r < cells_.size(); ++r)
        for (int32_t c = 0; c < cols; ++c) t.dense_rows()[r][c] = cells_[r][c];
      return t;
    }
    SparseRowsBuilder b;
    for (const auto& row : cells_) {
      for (int32_t c = 0; c < cols; ++c)
        if (row[c] != 0.0) b.add(c, row[c]);
      b.end_row();
    }
    return b.finish(cols);
  }

 private:
  Cells cells_;
  std::vector<double*> rows_;
};

struct Solved {
  std::vector<int32_t> map;
  double total;
};

template <typename Scores>
Solved solve_with(Scores scores, const IdList& rows, const IdList& cols,
                  assignment::SolverOptions options = {}) {
  CHungarian solver(scores, options);
  solver.hungarian(rows, cols);
  const size_t n = std::max(rows.size(), cols.size());
  const int32_t* map = solver.get_map();
  return {std::vector<int32_t>(map, map + n), solver.get_score_mapping()};
}

void expect_same(const Solved& got, const Solved& want, const char* how) {
  EXPECT_EQ(got.map, want.map) << how;
  EXPECT_EQ(std::memcmp(&got.total, &want.total, sizeof(double)), 0) << how;
}

// Solves the matrix, and checks that the same cells as a sparse table and as
// a dense one give the same map and the same total to the bit, and so do
// the passes with pruning forced on (on a problem of any size) and off.
Solved solve(Matrix& m, const IdList& rows, const IdList& cols) {
  using Pruning = assignment::SolverOptions::Pruning;
  const Solved got = solve_with(m.get(), rows, cols, {Pruning::kOff});
  expect_same(solve_with(m.get(), rows, cols, {Pruning::kOn}), got, "pruned matrix");
  for (const bool dense : {false, true}) {
    const PairScores table = m.table(dense);
    expect_same(solve_with<const PairScores&>(table, rows, cols), got,
                dense ? "dense table" : "sparse table");
    expect_same(solve_with<const PairScores&>(table, rows, cols, {Pruning::kOn}), got,
                dense ? "pruned dense table" : "pruned sparse table");
  }
  return got;
}

// Solves the matrix (in every table form, see solve) and checks the map and
// the total against the straightforward reference solver; true when they agree.
bool matches_reference(Matrix& m, const IdList& rows, const IdList& cols) {
  const Solved got = solve(m, rows, cols);
  const ReferenceAssignment want = reference_assignment(m.get(), rows, cols);
  EXPECT_EQ(got.map, want.map);
  EXPECT_EQ(got.total, want.total);
  return got.map == want.map && got.total == want.total;
}

IdList ids(size_t count, int32_t first = 0) {
  IdList list(count);
  std::iota(list.begin(), list.end(), first);
  return list;
}

// How the non-zero cells of a random matrix are drawn.
enum class Values {
  kAny,       // any value in [0, 1)
  kQuarters,  // 0.25, 0.5, 0.75 or 1: sums are exact and ties abound
  kTenths,    // 0.1 ... 1.0: sums round, so labels drift by an ulp
};

// A rows x cols matrix whose cells are 0 with probability `zero_share`.
Cells random_cells(std::mt19937& rng, size_t rows, size_t cols, double zero_share, Values values) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> step(1, 10);
  Cells cells(rows, std::vector<double>(cols, 0.0));
  for (auto& row : cells)
    for (double& cell : row) {
      if (unit(rng) < zero_share) continue;
      switch (values) {
        case Values::kAny: cell = unit(rng); break;
        case Values::kQuarters: cell = (1 + step(rng) % 4) * 0.25; break;
        case Values::kTenths: cell = step(rng) * 0.1; break;
      }
    }
  return cells;
}

struct Example {
  const char* name;
  IdList rows, cols;
  Cells cells;
  std::vector<int32_t> map;
  double total;
};

TEST(Hungarian, WorkedExamples) {
  const std::vector<Example> examples = {
      {"wide: filler row takes the column nobody wants",
       {10, 11}, {20, 21, 22}, {{0.9, 0.5, 0.1}, {0.8, 0.2, 0.0}}, {1, 0, 2}, 1.3},
      {"tall: last row gets a filler column",
       {10, 11, 12}, {20, 21}, {{0.9, 0.8}, {0.5, 0.2}, {0.1, 0.0}}, {1, 0, 2}, 1.3},
      {"equal scores keep the diagonal", {0, 1}, {0, 1}, {{0.5, 0.5}, {0.5, 0.5}}, {0, 1}, 1.0},
      {"first row yields its first column", {0, 1}, {0, 1}, {{1, 1}, {1, 0}}, {1, 0}, 2.0},
      {"nothing to solve", {}, {}, {}, {}, 0.0},
      {"no rows: all filler", {}, {5, 6, 7}, {}, {0, 1, 2}, 0.0},
      {"a row id of -1 counts as filler",
       {-1, 5}, {1, 2}, {{0.9, 0.1}, {0.2, 0.3}}, {0, 1}, 0.3},
  };
  for (const auto& ex : examples) {
    SCOPED_TRACE(ex.name);
    Matrix m(ex.cells);
    const Solved got = solve(m, ex.rows, ex.cols);
    EXPECT_EQ(got.map, ex.map);
    EXPECT_DOUBLE_EQ(got.total, ex.total);
  }
}

// Cells far above the label update's cap: with the cap a solve would take
// cell / cap updates (forever at 1e16 and beyond); lifted, it ends with the
// reference's result without the cap. Problems within the cap keep their
// results with the option set, bit for bit.
TEST(Hungarian, UncappedDeltaEndsBeyondTheCapAndChangesNothingWithin) {
  const assignment::SolverOptions uncapped{assignment::SolverOptions::Pruning::kAuto, true};
  for (const double big : {1e16, 1e30, 3e200}) {
    for (const bool pruned : {false, true}) {
      Matrix m({{1.0, big, big, big}, {big, 1.0, 0.5 * big, big}, {big, big, 1.0, 0.0},
                {0.25 * big, 0.0, big, 1.0}});
      assignment::SolverOptions options = uncapped;
      if (pruned) options.pruning = assignment::SolverOptions::Pruning::kOn;
      const Solved got = solve_with(m.get(), ids(4), ids(4), options);
      const ReferenceAssignment want =
          reference_assignment(m.get(), ids(4), ids(4), std::numeric_limits<double>::infinity());
      EXPECT_EQ(got.map, want.map) << big;
      EXPECT_EQ(got.total, want.total) << big;
    }
  }
  std::mt19937 rng(5);
  for (int trial = 0; trial < 20; ++trial) {
    Matrix m(random_cells(rng, 12, 9, 0.3, trial % 2 ? Values::kTenths : Values::kQuarters));
    const Solved capped = solve_with(m.get(), ids(12), ids(9));
    expect_same(solve_with(m.get(), ids(12), ids(9), uncapped), capped, "uncapped option");
  }
}

TEST(Hungarian, AllZeroMatrixGivesIdentity) {
  for (auto [rows, cols] : {std::pair{4, 4}, {3, 6}, {6, 2}, {1, 1}}) {
    Matrix m(Cells(rows, std::vector<double>(cols, 0.0)));
    const Solved got = solve(m, ids(rows), ids(cols, 100));
    EXPECT_EQ(got.map, ids(std::max(rows, cols))) << rows << "x" << cols;
    EXPECT_EQ(got.total, 0.0);
  }
}

// Largest sum of one cell per row over all one-to-one choices (filler cells 0).
double brute_force_optimum(const Matrix& m, int rows, int cols) {
  const int n = std::max(rows, cols);
  std::vector<int> perm(n);
  std::iota(perm.begin(), perm.end(), 0);
  double best = 0.0;
  do {
    double sum = 0.0;
    for (int r = 0; r < rows; ++r)
      if (perm[r] < cols) sum += m.at(r, perm[r]);
    best = std::max(best, sum);
  } while (std::next_permutation(perm.begin(), perm.end()));
  return best;
}

TEST(Hungarian, ReachesTheOptimumWithAOneToOneMap) {
  std::mt19937 rng(20261216);
  for (int trial = 0; trial < 400; ++trial) {
    const int rows = 1 + trial % 6;
    const int cols = 1 + (trial / 6) % 6;
    const bool few_levels = trial % 2 == 0;
    Matrix m(random_cells(rng, rows, cols, trial % 3 == 0 ? 0.6 : 0.1,
                          few_levels ? Values::kQuarters : Values::kAny));
    SCOPED_TRACE(testing::Message() << "trial " << trial << ": " << rows << "x" << cols);
    const Solved got = solve(m, ids(rows), ids(cols));

    const int n = std::max(rows, cols);
    std::vector<int32_t> sorted = got.map;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, ids(n)) << "not a permutation";
    double chosen = 0.0;
    for (int r = 0; r < rows; ++r)
      if (got.map[r] < cols) chosen += m.at(r, got.map[r]);
    EXPECT_EQ(got.total, chosen);
    const double best = brute_force_optimum(m, rows, cols);
    if (few_levels)
      EXPECT_EQ(got.total, best);
    else
      EXPECT_NEAR(got.total, best, 1e-12);
  }
}

// The solver must return exactly what the plain form of the method returns:
// the same map (every tie broken the same way) and the same total to the bit.
// Sparse and padded shapes take the solver's shortcuts; a column id of -1
// makes a real column filler.
void expect_reference_results_on_random_shapes() {
  std::mt19937 rng(7);
  struct Shape {
    int rows, cols;
    double zero_share;
  };
  const std::vector<Shape> shapes = {
      {8, 8, 0.0},    {8, 8, 0.9},    {12, 30, 0.8},  {30, 12, 0.8},  {1, 40, 0.5},
      {40, 1, 0.5},   {25, 25, 0.5},  {60, 60, 0.95}, {50, 70, 0.97}, {70, 45, 0.9},
      {5, 60, 0.0},   {60, 5, 0.0},   {40, 40, 1.0},  {90, 30, 0.93}, {30, 90, 0.93},
      {80, 80, 0.98},
  };
  const Values kinds[] = {Values::kAny, Values::kQuarters, Values::kTenths};
  for (const Shape& shape : shapes) {
    for (int trial = 0; trial < 15; ++trial) {
      Matrix m(random_cells(rng, shape.rows, shape.cols, shape.zero_share, kinds[trial % 3]));
      SCOPED_TRACE(testing::Message() << shape.rows << "x" << shape.cols << " zeros "
                                      << shape.zero_share << " trial " << trial);
      IdList rows = ids(shape.rows, 3);
      IdList cols = ids(shape.cols, 1000);
      if (trial == 14) cols[cols.size() / 2] = -1;
      ASSERT_TRUE(matches_reference(m, rows, cols));
    }
  }
}

TEST(Hungarian, AgreesExactlyWithTheReferenceSolver) { expect_reference_results_on_random_shapes(); }

// Larger problems shaped like the alignment's last extension step: a few
// positive similarities per row, in steps of 0.05 so that many tie.
void expect_reference_results_on_sparse_similarities() {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // The last two, with some 25 positive cells a row, are tall and wide like
  // the first extension steps: most columns (or rows) are filler, and labels
  // drift by rounding so that many cells end a hair below tight.
  struct Shape {
    int rows, cols;
    double positives_per_row;
  };
  for (auto [rows, cols, per_row] : {Shape{150, 400, 4.0}, {400, 150, 4.0}, {300, 300, 4.0},
                                     {420, 140, 25.0}, {140, 420, 25.0}}) {
    std::poisson_distribution<int> positives(per_row);
    std::uniform_int_distribution<int> column(0, cols - 1);
    Cells cells(rows, std::vector<double>(cols, 0.0));
    for (auto& row : cells)
      for (int k = positives(rng); k > 0; --k) {
        const double u = unit(rng);
        row[column(rng)] = std::round(u * u * 20) / 20;
      }
    Matrix m(cells);
    SCOPED_TRACE(testing::Message() << rows << "x" << cols);
    matches_reference(m, ids(rows), ids(cols));
  }
}

TEST(Hungarian, AgreesExactlyWithTheReferenceOnSparseSimilarities) {
  expect_reference_results_on_sparse_similarities();
}

// Problems like the function mode's neighbourhood similarities: every cell
// positive, in steps of 0.05 plus a share of quarters so that many tie and
// labels drift by rounding; square and padded either way (filler rows and
// columns of zeros), with sides that are no multiple of a vector's width.
void expect_reference_results_on_dense_similarities() {
  std::mt19937 rng(13);
  std::uniform_int_distribution<int> step(1, 20);
  std::uniform_int_distribution<int> neighbours(0, 3);
  for (auto [rows, cols] : {std::pair{157, 157}, {140, 171}, {171, 140}}) {
    Cells cells(rows, std::vector<double>(cols, 0.0));
    for (auto& row : cells)
      for (double& cell : row) cell = step(rng) * 0.05 + neighbours(rng) * 0.25 * 0.3;
    Matrix m(cells);
    SCOPED_TRACE(testing::Message() << rows << "x" << cols << " dense");
    matches_reference(m, ids(rows), ids(cols));
  }
  // As the function mode's are: a low background of functional similarity
  // and a few strong cells a row, where most blocks of a pass can be
  // skipped; wide enough for several super-blocks of columns.
  std::uniform_int_distribution<int> low(1, 4);
  for (auto [rows, cols] : {std::pair{300, 530}, {530, 290}}) {
    std::uniform_int_distribution<int> column(0, cols - 1);
    Cells cells(rows, std::vector<double>(cols, 0.0));
    for (auto& row : cells) {
      for (double& cell : row) cell = low(rng) * 0.05;
      for (int k = neighbours(rng); k >= 0; --k) row[column(rng)] = 0.6 + step(rng) * 0.02;
    }
    Matrix m(cells);
    SCOPED_TRACE(testing::Message() << rows << "x" << cols << " strong cells");
    matches_reference(m, ids(rows), ids(cols));
  }
}

TEST(Hungarian, AgreesExactlyWithTheReferenceOnDenseSimilarities) {
  expect_reference_results_on_dense_similarities();
}

// The same checks with each form of the passes over the columns (plain and
// every vector form the processor has).
TEST(Hungarian, EveryFormOfThePassesAgreesExactlyWithTheReference) {
  const SlackPassForm usual = slack_pass_form();
  for (SlackPassForm form :
       {SlackPassForm::kPlain, SlackPassForm::kAvx2, SlackPassForm::kAvx512}) {
    if (!slack_passes_supported(form)) continue;
    SCOPED_TRACE(slack_passes(form).name);
    slack_pass_form() = form;
    expect_reference_results_on_random_shapes();
    expect_reference_results_on_sparse_similarities();
    expect_reference_results_on_dense_similarities();
  }
  slack_pass_form() = usual;
}

}  // namespace
