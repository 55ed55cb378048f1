// The most species meridox-multi takes. The manifest reader refuses more;
// the building of classes keeps the species of a class as the bits of one
// 64-bit word and keeps per-protein tables of one entry a species.
#pragma once

#include <cstdint>
#include <limits>

namespace meridox::multi {

inline constexpr int32_t kMaxSpecies = 64;
static_assert(kMaxSpecies <= std::numeric_limits<uint64_t>::digits,
              "the species of a class must fit in one 64-bit word");

}  // namespace meridox::multi
