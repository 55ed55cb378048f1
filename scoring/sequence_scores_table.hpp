// The table of cross-network scores built from the cells that the parts of a
// score file gave.
#pragma once

#include <cstdint>
#include <vector>

#include "network/pair_scores.hpp"

// The sparse table of rows x cols in which each cell holds the largest score
// that any of `parts` gives for it (any order, repeats allowed); cells must be
// in range and their scores greater than 0. Two parts are gathered on two
// threads, and the rows are then cut in two at a point fixed by the cell
// counts, so the table does not depend on thread timing: it is the one that
// largest_scores_table gives for all the cells together. `parts` is used up.
PairScores largest_cross_scores(int32_t rows, int32_t cols,
                                std::vector<std::vector<ScoredCell>>& parts);
