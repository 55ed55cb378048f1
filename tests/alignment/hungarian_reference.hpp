// Test-only reference assignment solver: the plain, unoptimised form of the
// production solver's method, kept to check that every speed-up returns the
// very same map and total on any input.
#pragma once

#include <cstdint>
#include <vector>

struct ReferenceAssignment {
  std::vector<int32_t> map;  // column of each of the n rows
  double total = 0.0;        // sum of the chosen scores, in row order
};

// Solves the |rows| x |cols| problem on `matrix`; ids of -1 mark filler.
// The label update's delta is at most max_delta.
ReferenceAssignment reference_assignment(double** matrix, const std::vector<int32_t>& rows,
                                         const std::vector<int32_t>& cols,
                                         double max_delta = 10000000.0);
