// Score matrices: tables of rows of doubles, indexed M[row][column].
//
// Triangular (Alloc1(n)): row i holds i + 1 cells; the cell of i and j sits at
// [max(i, j)][min(i, j)]. Rectangular (Alloc2(n, m)): n rows of m cells.
// Every cell of a new matrix holds initial_val. A matrix belongs to the
// variable that holds it and is released by Free with its row count.
#pragma once

#include <cstddef>

using ScoreMatrix = double**;

// Triangular matrix of n rows, or null when memory runs out.
ScoreMatrix Alloc1(long n);
// Rectangular matrix of n rows by m columns, or null when memory runs out
// (which prints "not enough memory", without a newline).
ScoreMatrix Alloc2(long n, long m);
// Releases the n rows and the table of M, and leaves M null.
void Free(long n, ScoreMatrix& M);

// The allocator of the matrices' cells; tests replace it to simulate running
// out of memory. It has calloc's contract (zero-filled, null on failure).
using CellAllocator = void* (*)(std::size_t count, std::size_t size);
void set_cell_allocator(CellAllocator allocator);
