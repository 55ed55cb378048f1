/*
 * Maps names to dense ids through a hash table whose slots hold an id and some hash bits, while
 * the text itself stays in a list indexed by id. Search and Add share one probing routine, and the
 * table doubles once it is more than half full, so probing always meets an empty slot.
 */
#include "network/name_index.hpp"

#include <cstring>

namespace {
constexpr std::size_t kInitialSlots = 64;  // a power of two
}

CTrieTree::CTrieTree() : slots_(kInitialSlots, Slot{-1, 0}) {}

uint64_t CTrieTree::hash(std::string_view tail) {
  // 64-bit FNV-1a followed by a final avalanche.
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : tail) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

std::size_t CTrieTree::find_slot(std::string_view tail, uint64_t h) const {
  // The mask replaces a modulo, which works only while the table's length is a power of two.
  const std::size_t mask = slots_.size() - 1;
  const uint32_t tag = static_cast<uint32_t>(h >> 32);
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.id < 0) return i;
    // The tag rules out most other keys without comparing text; equal tags still need the full
    // comparison.
    if (slot.tag == tag && keys_[slot.id] == tail) return i;
  }
}

int32_t CTrieTree::Search(std::string_view key, uint64_t key_hash) const {
  std::string_view tail = stored_tail(key);
  int32_t id = slots_[find_slot(tail, key_hash)].id;
  if (id >= 0) return id;
  return tail.empty() ? -1 : -5;
}

int32_t CTrieTree::Add(std::string_view key) {
  std::string_view tail = stored_tail(key);
  uint64_t h = hash(tail);
  std::size_t slot = find_slot(tail, h);
  if (slots_[slot].id >= 0) return Size();
  keys_.emplace_back(tail);
  slots_[slot] = Slot{Size() - 1, static_cast<uint32_t>(h >> 32)};
  // The 33rd key makes 66 > 64, so 64 slots become 128.
  if (keys_.size() * 2 > slots_.size()) grow();
  return Size();
}

void CTrieTree::grow() {
  std::vector<Slot> old_slots(slots_.size() * 2, Slot{-1, 0});
  old_slots.swap(slots_);
  for (const Slot& old : old_slots) {
    if (old.id < 0) continue;
    // The swap has put the new table in place, so this probes there. Id and tag do not depend on
    // the table's length and move unchanged.
    slots_[find_slot(keys_[old.id], hash(keys_[old.id]))] = old;
  }
}
