// The run's score matrices: row tables (common/row_table.hpp) whose cells
// start at initial_val.
//
// Triangular (Alloc1(n)): row i holds i + 1 cells; the cell of i and j sits at
// [max(i, j)][min(i, j)]. Rectangular (Alloc2(n, m)): n rows of m cells.
// A matrix belongs to the variable that holds it and is released by Free with
// its row count.
#pragma once

#include "common/row_table.hpp"

// Triangular matrix of n rows, or null when memory runs out.
// The run's self-scores are kept as vectors (AA, BB): no stage of the run
// calls it.
ScoreMatrix Alloc1(long n);
// Rectangular matrix of n rows by m columns, or null when memory runs out
// (which prints "not enough memory", without a newline).
ScoreMatrix Alloc2(long n, long m);
// Releases the n rows and the table of M, and leaves M null.
void Free(long n, ScoreMatrix& M);
