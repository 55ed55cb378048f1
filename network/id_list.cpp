/*
 * Looks up a value in an ascending id list by binary search, comparing as long so nothing is
 * narrowed.
 */
#include "network/id_list.hpp"

#include <algorithm>

int32_t isIn(long value, const IdList& list) {
  auto it = std::lower_bound(list.begin(), list.end(), value,
                             [](int32_t entry, long v) { return entry < v; });
  if (it == list.end() || *it != value) return -1;
  return static_cast<int32_t>(it - list.begin());
}
