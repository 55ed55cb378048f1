#include "prep/label_table.hpp"

#include <algorithm>
#include <cstring>
#include <utility>


namespace meridox::prep {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;  // bytes of label storage per chunk
constexpr uint64_t kEmpty = ~uint64_t{0};


}  // namespace

LabelTable::LabelTable() : slots_(1024) {}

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

uint64_t LabelTable::hash_of(std::string_view label, LabelWords& words) {
  if (label.size() > kWordLabel || label.empty()) {
    words = {0, 0};
    return hash_bytes(label);
  }
  words = words_of(label);
  return hash_words(words, label.size());
}

int32_t LabelTable::add(std::string_view label) {
  LabelWords words;
  const uint64_t hash = hash_of(label, words);
  const bool short_label = label.size() <= kWordLabel;
  const auto length = static_cast<uint32_t>(label.size() + 1);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.length == 0) {
      const auto id = static_cast<int32_t>(labels_.size());
      labels_.push_back(store(label));
      slot = Slot{words.head, words.rest, length, id};
      if (labels_.size() * 2 > slots_.size()) grow();
      return id;
    }
    if (slot.length == length && slot.head == words.head && slot.rest == words.rest &&
        (short_label || labels_[static_cast<std::size_t>(slot.id)] == label)) {
      return slot.id;
    }
  }
}

void LabelTable::grow() {
  std::vector<Slot> slots(slots_.size() * 2);
  const std::size_t mask = slots.size() - 1;
  for (const Slot& old : slots_) {
    if (old.length == 0) continue;
    LabelWords words;
    std::size_t i = hash_of(labels_[static_cast<std::size_t>(old.id)], words) & mask;
    while (slots[i].length != 0) i = (i + 1) & mask;
    slots[i] = old;
  }
  slots_.swap(slots);
}

PairTable::PairTable() : slots_(1024, Slot{kEmpty, 0}) {}

void PairTable::reserve(int64_t pairs) {
  std::size_t slots = slots_.size();
  while (static_cast<int64_t>(slots / 2) < pairs) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

std::pair<int64_t, bool> PairTable::add(int32_t a, int32_t b) {
  const uint64_t key = key_of(a, b);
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
  HugePageArray<Slot> slots(count, Slot{kEmpty, 0});
  const std::size_t mask = count - 1;
  for (std::size_t k = 0; k < slots_.size(); ++k) {
    const Slot& slot = slots_[k];
    if (slot.key == kEmpty) continue;
    std::size_t i = mix(slot.key) & mask;
    while (slots[i].key != kEmpty) i = (i + 1) & mask;
    slots[i] = slot;
  }
  slots_ = std::move(slots);
}

}  // namespace meridox::prep
