#include "prep/label_table.hpp"

#include <algorithm>
#include <cstring>

#include "network/name_index.hpp"

namespace meridox::prep {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;  // bytes of label storage per chunk
constexpr uint64_t kEmpty = ~uint64_t{0};

uint64_t mix(uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return key;
}

}  // namespace

LabelTable::LabelTable() : slots_(1024, 0), hashes_(1024, 0) {}

std::string_view LabelTable::store(std::string_view label) {
  if (label.size() > chunk_left_) {
    const std::size_t size = std::max(kChunk, label.size());
    chunks_.push_back(std::make_unique<char[]>(size));
    chunk_next_ = chunks_.back().get();
    chunk_left_ = size;
  }
  if (!label.empty()) std::memcpy(chunk_next_, label.data(), label.size());
  std::string_view stored(chunk_next_, label.size());
  chunk_next_ += label.size();
  chunk_left_ -= label.size();
  return stored;
}

int32_t LabelTable::add(std::string_view label) {
  const uint64_t hash = CTrieTree::Hash(label);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = mix(hash) & mask;; i = (i + 1) & mask) {
    const int32_t slot = slots_[i];
    if (slot == 0) {
      const int32_t id = static_cast<int32_t>(labels_.size());
      labels_.push_back(store(label));
      slots_[i] = id + 1;
      hashes_[i] = hash;
      if (labels_.size() * 2 > slots_.size()) grow();
      return id;
    }
    if (hashes_[i] == hash && labels_[static_cast<std::size_t>(slot - 1)] == label) return slot - 1;
  }
}

void LabelTable::grow() {
  std::vector<int32_t> slots(slots_.size() * 2, 0);
  std::vector<uint64_t> hashes(slots.size(), 0);
  const std::size_t mask = slots.size() - 1;
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    if (slots_[k] == 0) continue;
    std::size_t i = mix(hashes_[k]) & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = slots_[k];
    hashes[i] = hashes_[k];
  }
  slots_.swap(slots);
  hashes_.swap(hashes);
}

PairTable::PairTable() : slots_(1024, Slot{kEmpty, 0}) {}

void PairTable::reserve(int64_t pairs) {
  std::size_t slots = slots_.size();
  while (static_cast<int64_t>(slots / 2) < pairs) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

std::pair<int64_t, bool> PairTable::add(int32_t a, int32_t b) {
  const uint64_t lo = static_cast<uint32_t>(std::min(a, b));
  const uint64_t hi = static_cast<uint32_t>(std::max(a, b));
  const uint64_t key = lo << 32 | hi;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = mix(key) & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.key == key) return {slot.value, false};
    if (slot.key == kEmpty) {
      slot = Slot{key, size_++};
      if (static_cast<std::size_t>(size_) * 2 > slots_.size()) rehash(slots_.size() * 2);
      return {size_ - 1, true};
    }
  }
}

void PairTable::rehash(std::size_t count) {
  std::vector<Slot> slots(count, Slot{kEmpty, 0});
  const std::size_t mask = count - 1;
  for (const Slot& slot : slots_) {
    if (slot.key == kEmpty) continue;
    std::size_t i = mix(slot.key) & mask;
    while (slots[i].key != kEmpty) i = (i + 1) & mask;
    slots[i] = slot;
  }
  slots_.swap(slots);
}

}  // namespace meridox::prep
