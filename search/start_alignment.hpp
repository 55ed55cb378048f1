// The alignments the search starts from.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "search/alignment_state.hpp"
#include "search/objective.hpp"

namespace meridox::search {

// The pairs (A protein, B protein) made one-to-one: pairs are taken by
// descending score, the earlier pair first among equals, and a pair whose
// proteins are already aligned is dropped, so a protein listed twice keeps
// its better-scoring pair.
void add_one_to_one(AlignmentState& state, const std::vector<std::pair<int32_t, int32_t>>& pairs);

// A random one-to-one alignment of as many pairs as the smaller network has
// proteins.
void add_random(AlignmentState& state, uint64_t seed);

// Gives every free protein of the smaller network (A when both are as large)
// a partner: proteins with more interactions first, each to the free protein
// of the other network, among those next to the partners of its neighbours
// and those it has a score with, that raises the objective most, or else to
// the first free one.
void complete(AlignmentState& state, const Objective& objective);

}  // namespace meridox::search
