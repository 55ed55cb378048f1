// Row tables: matrices of doubles indexed M[row][column], their cells in one
// block behind a table of row pointers.
//
// Triangular (new_triangle(n)): row i holds i + 1 cells. Rectangular
// (new_rectangle(n, m)): n rows of m cells. The table has one hidden entry in
// front of row 0 that holds the block, so that free_rows can release it. A
// large block comes straight from the system as untouched zero pages: a cell
// costs memory only once it is written, and a proteome-size table takes no
// time to allocate.
#pragma once

#include <cstddef>

using ScoreMatrix = double**;

namespace meridox {

// A triangular table of n rows, every cell `fill`; null when memory runs out.
ScoreMatrix new_triangle(long n, double fill);
// A rectangular table of n rows by m columns, every cell `fill`; null when
// memory runs out.
ScoreMatrix new_rectangle(long n, long m, double fill);
// Releases the n rows and the table of M, and leaves M null.
void free_rows(long n, ScoreMatrix& M);

// The allocator of the tables' cells; tests replace it to simulate running
// out of memory. It has calloc's contract (zero-filled, null on failure).
using CellAllocator = void* (*)(std::size_t count, std::size_t size);
void set_cell_allocator(CellAllocator allocator);

}  // namespace meridox
