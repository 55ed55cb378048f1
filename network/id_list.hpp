// Id lists: growable sequences of protein ids, GO term ids or marks.
#pragma once

#include <cstdint>
#include <vector>

using IdList = std::vector<int32_t>;

// Position of `value` in an ascending list without duplicates, or -1 when it
// is absent (binary search).
int32_t isIn(long value, const IdList& list);
