// Keeping the best-scoring part of the core.
//
// Run state read: percentile. Read and rewritten: core_g1, core_g2, score.
#pragma once

#include <cstddef>
#include <cstdint>

// Index of the threshold in the ascending core scores: the integer part of
// n * fraction, the product taken in extended precision. For the double
// nearest to 0.85 this is the largest integer strictly below 0.85 n.
int32_t percentile_index(std::size_t n, double fraction);

// Keeps the core pairs scoring at least the threshold: the sorted score at
// percentile_index, or the mean score when that is below 0.0001. Prints the
// candidate threshold, the mean, the index and the count, the threshold used,
// and the number of pairs kept.
void filter_core();
