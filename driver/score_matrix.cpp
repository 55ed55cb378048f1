/*
 * Builds triangular and rectangular tables of doubles, each row filled by new_row with
 * initial_val. The pointer table comes straight from std::calloc, while rows go through the
 * replaceable row_allocator, whose memory must suit std::free. A failed row undoes the earlier
 * ones, so callers get a whole matrix or null.
 */
#include "driver/score_matrix.hpp"

#include <cstdio>
#include <cstdlib>

#include "driver/run_state.hpp"

namespace {

RowAllocator row_allocator = std::calloc;

// A zero-filled row of `cells` doubles set to initial_val, or null. Rows come
// zero-filled from the allocator, so untouched pages cost no memory until used.
double* new_row(long cells) {
  // calloc may return null for zero cells, which would look like exhausted memory, so one is
  // requested.
  auto* row = static_cast<double*>(row_allocator(cells > 0 ? cells : 1, sizeof(double)));
  if (row != nullptr && initial_val != 0.0) {
    for (long k = 0; k < cells; ++k) row[k] = initial_val;
  }
  return row;
}

void release_rows(ScoreMatrix table, long rows) {
  for (long k = 0; k < rows; ++k) std::free(table[k]);
  std::free(table);
}

}  // namespace

void set_row_allocator(RowAllocator allocator) { row_allocator = allocator; }

ScoreMatrix Alloc1(long n) {
  auto table = static_cast<ScoreMatrix>(std::calloc(n > 0 ? n : 1, sizeof(double*)));
  if (table == nullptr) return nullptr;
  for (long i = 0; i < n; ++i) {
    table[i] = new_row(i + 1);
    if (table[i] == nullptr) {
      // Rows 0 to i - 1 exist here: a failure at i = 2 frees rows 0 and 1, then the table.
      release_rows(table, i);
      return nullptr;
    }
  }
  return table;
}

ScoreMatrix Alloc2(long n, long m) {
  auto table = static_cast<ScoreMatrix>(std::calloc(n > 0 ? n : 1, sizeof(double*)));
  if (table == nullptr) return nullptr;
  for (long i = 0; i < n; ++i) {
    table[i] = new_row(m);
    if (table[i] == nullptr) {
      release_rows(table, i);
      std::printf("not enough memory");
      return nullptr;
    }
  }
  return table;
}

void Free(long n, ScoreMatrix& M) {
  if (M == nullptr) return;
  for (long i = 0; i < n; ++i) {
    std::free(M[i]);
    M[i] = nullptr;
  }
  std::free(M);
  M = nullptr;
}
