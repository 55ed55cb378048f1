// Score matrices: tables of separately allocated rows of doubles.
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
// (a failed row prints "not enough memory").
ScoreMatrix Alloc2(long n, long m);
// Releases the n rows and the table of M, and leaves M null.
void Free(long n, ScoreMatrix& M);

// The allocator behind the matrices; tests replace it to simulate running out
// of memory. It has calloc's contract (zero-filled, null on failure).
using RowAllocator = void* (*)(std::size_t count, std::size_t size);
void set_row_allocator(RowAllocator allocator);
