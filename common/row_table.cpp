#include "common/row_table.hpp"

#include <cstdint>
#include <cstdlib>

#include "common/huge_pages.hpp"

namespace meridox {

namespace {

CellAllocator block_allocator = std::calloc;

// A table of n row pointers (plus the hidden block entry) with every row
// pointing into one block of `cells` doubles set to `fill`; rows[i] starts at
// offset(i). Blocks of 8 MB and more are offered huge pages. Null when memory
// runs out.
template <typename Offset>
ScoreMatrix new_table(long n, std::size_t cells, Offset offset, bool huge_pages, double fill) {
  auto table = static_cast<ScoreMatrix>(std::calloc(static_cast<std::size_t>(n) + 1, sizeof(double*)));
  if (table == nullptr) return nullptr;
  auto block = static_cast<double*>(block_allocator(cells > 0 ? cells : 1, sizeof(double)));
  if (block == nullptr) {
    std::free(table);
    return nullptr;
  }
  constexpr std::size_t kLargeBlock = std::size_t{8} << 20;
  if (huge_pages && cells * sizeof(double) >= kLargeBlock) prefer_huge_pages(block, cells * sizeof(double));
  if (fill != 0.0) {
    for (std::size_t k = 0; k < cells; ++k) block[k] = fill;
  }
  table[0] = block;
  for (long i = 0; i < n; ++i) table[i + 1] = block + offset(i);
  return table + 1;
}

}  // namespace

void set_cell_allocator(CellAllocator allocator) { block_allocator = allocator; }

ScoreMatrix new_triangle(long n, double fill) {
  const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n + 1) / 2;
  // Triangles hold self-scores on their diagonals, one cell a row: small
  // pages keep what the diagonal touches small.
  return new_table(
      n, cells, [](long i) { return static_cast<std::size_t>(i) * (i + 1) / 2; }, false, fill);
}

ScoreMatrix new_rectangle(long n, long m, double fill) {
  const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(m);
  return new_table(
      n, cells, [m](long i) { return static_cast<std::size_t>(i) * m; }, true, fill);
}

void free_rows(long n, ScoreMatrix& M) {
  if (M == nullptr) return;
  for (long i = 0; i < n; ++i) M[i] = nullptr;
  std::free(M[-1]);
  std::free(M - 1);
  M = nullptr;
}

}  // namespace meridox
