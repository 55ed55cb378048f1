// The search: simulated annealing over one-to-one alignments, in chains that
// run side by side and meet at fixed move counts.
//
// Each chain proposes moves around one protein: a new partner taken next to
// the partner of one of its neighbours (a move that conserves an interaction),
// among the proteins it has a sequence score with, or anywhere. A free
// partner gives a move of one side; a partner already aligned gives an
// exchange of partners. A move is kept when it does not lower the objective,
// and otherwise with probability exp(change / temperature).
//
// The temperature falls geometrically over the moves, from a start set by
// the input (three times the objective's worth of one conserved interaction
// at the start alignment) to a ten-thousandth of it. Every 1/64 of the moves (at most about
// a million moves of each chain)
// the chains meet: the best one (the first among equals) is kept as the best
// alignment seen if it beats it, and every chain goes on from the best one.
// Each chain has its own random numbers, so the result depends only on the
// start, the seed, the number of chains and the move budget, never on
// threads or timing.
#pragma once

#include <cstdint>
#include <functional>

#include "search/alignment_state.hpp"
#include "search/objective.hpp"
#include "search/search_defaults.hpp"

namespace meridox::search {

struct SearchSettings {
  uint64_t seed = kDefaultSeed;  // random seed
  int64_t chain_moves = 0;       // moves per chain (when seconds is 0)
  double seconds = 0;            // wall-clock budget instead of a move count
  int chains = kDefaultChains;   // chains run side by side
  int threads = 2;               // threads they run on (does not change the result)
};

// Where the search stands, for progress lines.
struct SearchProgress {
  int64_t moves = 0;          // moves tried so far, all chains
  int64_t total = 0;          // moves of the whole search, all chains (with a time
                              // budget, as the speed so far sets it)
  int64_t accepted = 0;       // moves kept so far, all chains
  AlignmentCounts best;       // counts of the best alignment so far
  double temperature = 0;     // current temperature
  double seconds = 0;         // wall-clock time so far
};

using ProgressSink = std::function<void(const SearchProgress&)>;

// Searches from `start` and returns the best alignment found, which is never
// worse than `start` on the objective. `progress` is called after every
// meeting of the chains and at the end.
AlignmentState anneal(const AlignmentState& start, const Objective& objective,
                      const SearchSettings& settings, const ProgressSink& progress);

// The starting temperature for an alignment: three times what one more
// conserved interaction adds to the objective there.
double start_temperature(const AlignmentState& state, const Objective& objective);

}  // namespace meridox::search
