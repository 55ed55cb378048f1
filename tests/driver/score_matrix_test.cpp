/*
 * Checks that score tables come back zeroed in their triangular and rectangular shapes, that
 * freeing one sets the caller's pointer to null, and that the run's globals start at their
 * expected values. The last test swaps in a cell allocator that fails, and puts std::calloc back
 * at its end so that later allocations work again.
 */
#include "driver/state/score_matrix.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "driver/state/run_state.hpp"

TEST(ScoreMatrix, TriangularRowsGrowByOne) {
  ScoreMatrix m = Alloc1(3);
  ASSERT_NE(m, nullptr);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j <= i; ++j) EXPECT_EQ(m[i][j], 0.0);
  m[2][2] = 5;  // the last cell of the last row exists
  Free(3, m);
  EXPECT_EQ(m, nullptr);
}

TEST(ScoreMatrix, RectangularAndEmptyShapes) {
  ScoreMatrix m = Alloc2(2, 3);
  ASSERT_NE(m, nullptr);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(m[i][j], 0.0);
  Free(2, m);
  EXPECT_EQ(m, nullptr);
  ScoreMatrix e1 = Alloc1(0);
  ScoreMatrix e2 = Alloc2(0, 4);
  // A table of no rows is still a non-null pointer, which keeps it distinct from a failed
  // allocation.
  EXPECT_NE(e1, nullptr);
  EXPECT_NE(e2, nullptr);
  Free(0, e1);
  Free(0, e2);
}

TEST(ScoreMatrix, RunStateStartsAsDescribed) {
  EXPECT_EQ(percentile, 0.85);
  EXPECT_EQ(initial_val, 0.0);
  EXPECT_STREQ(ontology_file, "gene_ontology.1_2.obo");
  EXPECT_STREQ(gene_association_file, "intact.gene_assocs.txt");
}

namespace {
// Takes the same parameters as std::calloc, so either can be installed.
void* no_memory(std::size_t, std::size_t) { return nullptr; }
}  // namespace

TEST(ScoreMatrix, RunningOutOfMemoryGivesNull) {
  meridox::set_cell_allocator(no_memory);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Alloc2(5, 4), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "not enough memory");
  testing::internal::CaptureStdout();
  EXPECT_EQ(Alloc1(5), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");  // silent for triangles
  meridox::set_cell_allocator(std::calloc);
  // LeakSanitizer reports the row table if it was not released.
}
