#include "state/score_matrix.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "state/run_state.hpp"

// Layout: the cells of a matrix live in one zero-filled block, and the row
// table points into it. The table has one hidden entry in front of row 0 that
// holds the block, so that Free can release it. A large block comes straight
// from the system as untouched zero pages: a cell costs memory only once a
// stage writes it, and allocating a proteome-size matrix takes no time.

namespace {

CellAllocator block_allocator = std::calloc;

// Asks the system to back a large block with huge pages, which cuts the cost
// of first touching its cells by a factor of several hundred.
void prefer_huge_pages(void* block, std::size_t bytes) {
  constexpr std::uintptr_t kHuge = std::uintptr_t{1} << 21;
  if (bytes < 4 * kHuge) return;
  auto first = (reinterpret_cast<std::uintptr_t>(block) + kHuge - 1) & ~(kHuge - 1);
  auto last = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kHuge - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// A table of n row pointers (plus the hidden block entry) with every row
// pointing into one block of `cells` doubles set to initial_val; rows[i]
// starts at offset(i). Null when memory runs out.
template <typename Offset>
ScoreMatrix new_matrix(long n, std::size_t cells, Offset offset, bool huge_pages) {
  auto table = static_cast<ScoreMatrix>(std::calloc(static_cast<std::size_t>(n) + 1, sizeof(double*)));
  if (table == nullptr) return nullptr;
  auto block = static_cast<double*>(block_allocator(cells > 0 ? cells : 1, sizeof(double)));
  if (block == nullptr) {
    std::free(table);
    return nullptr;
  }
  if (huge_pages) prefer_huge_pages(block, cells * sizeof(double));
  if (initial_val != 0.0) {
    for (std::size_t k = 0; k < cells; ++k) block[k] = initial_val;
  }
  table[0] = block;
  for (long i = 0; i < n; ++i) table[i + 1] = block + offset(i);
  return table + 1;
}

}  // namespace

void set_cell_allocator(CellAllocator allocator) { block_allocator = allocator; }

ScoreMatrix Alloc1(long n) {
  const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) / 2;
  // The triangles hold self-scores on their diagonals, one cell a row: small
  // pages keep what the diagonal touches small.
  return new_matrix(
      n, cells, [](long i) { return static_cast<std::size_t>(i) * (i + 1) / 2; }, false);
}

ScoreMatrix Alloc2(long n, long m) {
  const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(m);
  ScoreMatrix M =
      new_matrix(n, cells, [m](long i) { return static_cast<std::size_t>(i) * m; }, true);
  if (M == nullptr) std::printf("not enough memory");
  return M;
}

void Free(long n, ScoreMatrix& M) {
  if (M == nullptr) return;
  for (long i = 0; i < n; ++i) M[i] = nullptr;
  std::free(M[-1]);
  std::free(M - 1);
  M = nullptr;
}
