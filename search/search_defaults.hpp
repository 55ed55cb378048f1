// The search as meridox-refine runs it unless told otherwise. meridox-multi
// refines each pair's alignment with these same settings, so a change here
// changes both programs alike.
#pragma once

#include <cstdint>

namespace meridox::search {

// Weight of the sequence share in the objective.
inline constexpr double kDefaultBeta = 0.5;
// Moves per chain and per protein of the two networks.
inline constexpr int64_t kDefaultMovesPerProtein = 1000;
// Chains run side by side.
inline constexpr int kDefaultChains = 2;
// Random seed.
inline constexpr uint64_t kDefaultSeed = 1;

}  // namespace meridox::search
