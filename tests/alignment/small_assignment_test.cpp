#include "alignment/assignment/small_assignment.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "alignment/assignment/hungarian.hpp"
#include "hungarian_reference.hpp"

namespace {

// How the cells of a random problem are drawn.
enum class Values {
  kAny,       // any value in [0, 1)
  kQuarters,  // 0.25 ... 1: sums are exact and ties abound
  kTenths,    // 0.1 ... 1.0: sums round, so labels drift by an ulp
  kSigned,    // -1 ... 1 in steps of 0.5, zeros of both signs
};

// A problem of `rows` x `cols` cells stored `stride` apart, cells 0 with
// probability `zero_share`; the cells between rows hold junk.
struct Problem {
  int32_t rows = 0, cols = 0;
  std::size_t stride = 0;
  std::vector<double> cells;

  double at(int32_t r, int32_t c) const { return cells[r * stride + c]; }
};

Problem random_problem(std::mt19937& rng, int32_t rows, int32_t cols, double zero_share,
                       Values values) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::uniform_int_distribution<int> step(1, 10);
  Problem p;
  p.rows = rows;
  p.cols = cols;
  p.stride = static_cast<std::size_t>(cols) + (step(rng) % 3);
  p.cells.assign(std::max<std::size_t>(1, rows * p.stride), 0.75);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) {
      double& cell = p.cells[r * p.stride + c];
      cell = 0.0;
      if (unit(rng) < zero_share) continue;
      switch (values) {
        case Values::kAny: cell = unit(rng); break;
        case Values::kQuarters: cell = (1 + step(rng) % 4) * 0.25; break;
        case Values::kTenths: cell = step(rng) * 0.1; break;
        case Values::kSigned: cell = (step(rng) % 5 - 2) * 0.5 * (step(rng) % 2 ? 1 : -1); break;
      }
    }
  }
  return p;
}

struct Solved {
  std::vector<int32_t> map;
  double total;
};

// The problem as CHungarian and the reference solver take it: rows of cells.
std::vector<double*> row_pointers(Problem& p) {
  std::vector<double*> rows;
  for (int32_t r = 0; r < p.rows; ++r) rows.push_back(p.cells.data() + r * p.stride);
  return rows;
}

IdList positions(int32_t count) {
  IdList list(count);
  std::iota(list.begin(), list.end(), 0);
  return list;
}

// Checks one problem on a solver that has solved others before: the same
// map and the same total, to the bit, as CHungarian and the reference.
void expect_same_results(SmallAssignment& small, Problem& p) {
  SCOPED_TRACE(testing::Message() << p.rows << "x" << p.cols << " stride " << p.stride);
  small.solve(p.cells.data(), p.rows, p.cols, p.stride);
  const int32_t n = std::max(p.rows, p.cols);
  ASSERT_EQ(small.size(), n);
  const std::vector<int32_t> map(small.map(), small.map() + n);
  const double total = small.total();

  std::vector<double*> rows = row_pointers(p);
  const ReferenceAssignment want = reference_assignment(rows.data(), positions(p.rows),
                                                        positions(p.cols));
  ASSERT_EQ(map, want.map);
  ASSERT_EQ(std::memcmp(&total, &want.total, sizeof(double)), 0) << total << " " << want.total;

  CHungarian large(rows.data());
  large.hungarian(positions(p.rows), positions(p.cols));
  ASSERT_EQ(map, std::vector<int32_t>(large.get_map(), large.get_map() + n));
  const double large_total = large.get_score_mapping();
  ASSERT_EQ(std::memcmp(&total, &large_total, sizeof(double)), 0);
}

TEST(SmallAssignment, WorkedExamples) {
  struct Example {
    const char* name;
    int32_t rows, cols;
    std::vector<double> cells;  // row after row
    std::vector<int32_t> map;
    double total;
  };
  const std::vector<Example> examples = {
      {"wide: filler row takes the column nobody wants", 2, 3, {0.9, 0.5, 0.1, 0.8, 0.2, 0.0},
       {1, 0, 2}, 1.3},
      {"tall: last row gets a filler column", 3, 2, {0.9, 0.8, 0.5, 0.2, 0.1, 0.0}, {1, 0, 2}, 1.3},
      {"equal scores keep the diagonal", 2, 2, {0.5, 0.5, 0.5, 0.5}, {0, 1}, 1.0},
      {"first row yields its first column", 2, 2, {1, 1, 1, 0}, {1, 0}, 2.0},
      {"nothing to solve", 0, 0, {}, {}, 0.0},
      {"no rows: all filler", 0, 3, {}, {0, 1, 2}, 0.0},
  };
  SmallAssignment small;
  for (const Example& ex : examples) {
    SCOPED_TRACE(ex.name);
    small.solve(ex.cells.data(), ex.rows, ex.cols, static_cast<std::size_t>(ex.cols));
    EXPECT_EQ(std::vector<int32_t>(small.map(), small.map() + small.size()), ex.map);
    EXPECT_DOUBLE_EQ(small.total(), ex.total);
  }
}

// One solver object goes through problems of every small shape, with ties,
// rounding drift, zeros of both signs, padding on either side, rows and
// columns of nothing but zeros.
TEST(SmallAssignment, AgreesExactlyWithCHungarianAndTheReference) {
  std::mt19937 rng(20261217);
  SmallAssignment small;
  const Values kinds[] = {Values::kAny, Values::kQuarters, Values::kTenths, Values::kSigned};
  const double zero_shares[] = {0.0, 0.3, 0.8, 1.0};
  for (int32_t rows = 0; rows <= 14; ++rows) {
    for (int32_t cols = 0; cols <= 14; ++cols) {
      for (int trial = 0; trial < 8; ++trial) {
        Problem p = random_problem(rng, rows, cols, zero_shares[trial / 2 % 4], kinds[trial % 4]);
        expect_same_results(small, p);
      }
    }
  }
  // A tall problem in which rows joining the tree during a scan for zero
  // slacks give a later filler column less than its own slack.
  Problem joined{13, 11, 11,
                 {0,    0,  0,    0,    -0.5, 1,    0,    1,    -0.5, 0,    0,     //
                  -0.5, 0.5, 0,   -1,   -1,   0,    0,    1,    -1,   -1,   0,     //
                  1,    1,  0,    -1,   -0.5, -1,   0,    0,    0,    0.5,  0.5,   //
                  0,    1,  0,    0,    0.5,  0,    -1,   -0.5, 0,    -0.5, 0,     //
                  0,    0,  0,    -0.5, 0,    -0.5, -0.5, 0,    0,    1,    0,     //
                  0,    0,  0,    1,    0,    0,    0,    0,    0,    0,    0,     //
                  0,    0,  -0.5, 0,    0,    1,    0.5,  0,    -0.5, 0,    1,     //
                  0.5,  -1, 0,    0,    0.5,  0,    0,    -0.5, 1,    0,    0,     //
                  0,    0,  0,    1,    0,    0,    -1,   -0.5, -0.5, 0,    0,     //
                  -1,   -1, -1,   0.5,  -1,   0,    0,    -0.5, 0.5,  0.5,  0,     //
                  0,    0,  -1,   0,    0.5,  -0.5, 0,    1,    -0.5, 0,    0,     //
                  0,    1,  0,    -0.5, 0,    0,    0,    0,    0,    -1,   0,     //
                  1,    -1, 0,    0,    1,    0,    0,    0,    0,    -1,   0}};
  expect_same_results(small, joined);
  // Community-sized shapes, mostly far from square.
  std::uniform_int_distribution<int32_t> side(1, 70);
  for (int trial = 0; trial < 400; ++trial) {
    const int32_t rows = side(rng);
    const int32_t cols = trial % 3 == 0 ? rows : side(rng) / (1 + trial % 4);
    Problem p = random_problem(rng, rows, std::max(cols, 1), zero_shares[trial / 4 % 4],
                               kinds[trial % 4]);
    expect_same_results(small, p);
  }
}

}  // namespace
