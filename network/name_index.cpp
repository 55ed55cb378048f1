#include "network/name_index.hpp"

#include <cstring>

namespace {
constexpr std::size_t kInitialSlots = 64;  // a power of two
}

CTrieTree::CTrieTree() : slots_(kInitialSlots, -1), tags_(kInitialSlots, 0) {}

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
  const std::size_t mask = slots_.size() - 1;
  const uint32_t tag = static_cast<uint32_t>(h >> 32);
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    int32_t id = slots_[i];
    if (id < 0) return i;
    if (tags_[i] == tag && keys_[id] == tail) return i;
  }
}

int32_t CTrieTree::Search(std::string_view key) const {
  std::string_view tail = stored_tail(key);
  int32_t id = slots_[find_slot(tail, hash(tail))];
  if (id >= 0) return id;
  return tail.empty() ? -1 : -5;
}

int32_t CTrieTree::Add(std::string_view key) {
  std::string_view tail = stored_tail(key);
  uint64_t h = hash(tail);
  std::size_t slot = find_slot(tail, h);
  if (slots_[slot] >= 0) return Size();
  keys_.emplace_back(tail);
  slots_[slot] = Size() - 1;
  tags_[slot] = static_cast<uint32_t>(h >> 32);
  if (keys_.size() * 2 > slots_.size()) grow();
  return Size();
}

void CTrieTree::grow() {
  std::vector<int32_t> old_slots(slots_.size() * 2, -1);
  old_slots.swap(slots_);
  tags_.assign(slots_.size(), 0);
  for (int32_t id : old_slots) {
    if (id < 0) continue;
    uint64_t h = hash(keys_[id]);
    std::size_t slot = find_slot(keys_[id], h);
    slots_[slot] = id;
    tags_[slot] = static_cast<uint32_t>(h >> 32);
  }
}
