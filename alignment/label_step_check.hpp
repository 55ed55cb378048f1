// The check meridox makes on each assignment problem before solving it.
//
// The solver's label update moves the labels by the least slack, but by
// assignment::kMaxDelta at most: a slack far above that takes slack /
// kMaxDelta updates to close, and never closes once adding kMaxDelta no
// longer changes it. Scores that would put a cell above kMaxDelta into an
// assignment problem (a score column of E-values, self-scores far below the
// cross scores) are refused instead: the call site throws
// CellBeyondLabelStep, which the driver turns into a message naming the
// score file. Every other problem is solved as it is.
#pragma once

#include <cstddef>

#include "alignment/assignment/assignment.hpp"
#include "network/pair_scores.hpp"

// Thrown before solving a problem whose largest cell is above kMaxDelta.
struct CellBeyondLabelStep {
  double cell;  // that cell
};

// Throws CellBeyondLabelStep when `largest` is above kMaxDelta.
inline void check_label_step(double largest) {
  if (largest > assignment::kMaxDelta) throw CellBeyondLabelStep{largest};
}

// The largest cell of a table (0 for one without cells; NaN cells left out).
double largest_cell(const PairScores& table);
// The largest of `count` cells from `cells` on.
double largest_cell(const double* cells, std::size_t count);
