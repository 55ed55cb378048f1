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
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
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
    std::size_t i = hashes_[k] & mask;
    while (slots[i] != 0) i = (i + 1) & mask;
    slots[i] = slots_[k];
    hashes[i] = hashes_[k];
  }
  slots_.swap(slots);
  hashes_.swap(hashes);
}

PairTable::PairTable() : keys_(1024, kEmpty), values_(1024, 0) {}

std::pair<int64_t, bool> PairTable::add(int32_t a, int32_t b) {
  const uint64_t lo = static_cast<uint32_t>(std::min(a, b));
  const uint64_t hi = static_cast<uint32_t>(std::max(a, b));
  const uint64_t key = lo << 32 | hi;
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t i = mix(key) & mask;; i = (i + 1) & mask) {
    if (keys_[i] == key) return {values_[i], false};
    if (keys_[i] == kEmpty) {
      keys_[i] = key;
      values_[i] = size_++;
      if (static_cast<std::size_t>(size_) * 2 > keys_.size()) grow();
      return {size_ - 1, true};
    }
  }
}

void PairTable::grow() {
  std::vector<uint64_t> keys(keys_.size() * 2, kEmpty);
  std::vector<int64_t> values(keys.size(), 0);
  const std::size_t mask = keys.size() - 1;
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    if (keys_[k] == kEmpty) continue;
    std::size_t i = mix(keys_[k]) & mask;
    while (keys[i] != kEmpty) i = (i + 1) & mask;
    keys[i] = keys_[k];
    values[i] = values_[k];
  }
  keys_.swap(keys);
  values_.swap(values);
}

}  // namespace meridox::prep
