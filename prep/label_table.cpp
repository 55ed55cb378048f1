/*
 * Gives each distinct label a number, in order of first addition, and keeps its text. add() and
 * find() probe slots_ one by one from the hash until they meet the label or a free slot; entries
 * are not removed, so a free slot proves absence. Labels of up to kWordLabel bytes are told apart
 * by their words and length, longer ones by their text as well.
 */
#include "prep/label_table.hpp"

#include <algorithm>
#include <cstring>

namespace meridox::prep {

namespace {
constexpr std::size_t kChunk = std::size_t{1} << 20;  // bytes of label storage per chunk
}  // namespace

// A power of two, which grow() doubles, since positions are found with `hash & mask`.
LabelTable::LabelTable() : slots_(1024) {}

LabelKey LabelTable::key_of(std::string_view label) {
  if (label.size() > kWordLabel || label.empty()) return {label, {0, 0}, hash_bytes(label)};
  const LabelWords words = words_of(label);
  return {label, words, hash_words(words, label.size())};
}

// Must hash as key_of() does, or grow() would move labels where add() cannot find them.
LabelKey LabelTable::key_of_padded(std::string_view label) {
  if (label.size() > kWordLabel || label.empty()) return {label, {0, 0}, hash_bytes(label)};
  const LabelWords words = words_of_padded(label.data(), label.size());
  return {label, words, hash_words(words, label.size())};
}

std::string_view LabelTable::store(std::string_view label) {
  if (label.size() > chunk_left_) {
    const std::size_t size = std::max(kChunk, label.size());
    // The spare kWordLabel bytes let key_of_padded() read whole words at a chunk's end.
    chunks_.push_back(std::make_unique<char[]>(size + kWordLabel));
    chunk_next_ = chunks_.back().get();
    chunk_left_ = size;
  }
  if (!label.empty()) std::memcpy(chunk_next_, label.data(), label.size());
  std::string_view stored(chunk_next_, label.size());
  chunk_next_ += label.size();
  chunk_left_ -= label.size();
  return stored;
}

int32_t LabelTable::add(const LabelKey& key) {
  const bool short_label = key.text.size() <= kWordLabel;
  // One more than the size, so 0 can mark a free slot and an empty label still counts.
  const auto length = static_cast<uint32_t>(key.text.size() + 1);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.length == 0) {
      const auto id = static_cast<int32_t>(labels_.size());
      labels_.push_back(store(key.text));
      slot = Slot{key.words.head, key.words.rest, length, id};
      // Keeps at least half the slots free, so probing ends: the 513th label gives 1026 > 1024.
      // `slot` must not be used after grow(), which replaces the slots.
      if (labels_.size() * 2 > slots_.size()) grow();
      return id;
    }
    if (slot.length == length && slot.head == key.words.head && slot.rest == key.words.rest &&
        (short_label || labels_[static_cast<std::size_t>(slot.id)] == key.text)) {
      return slot.id;
    }
  }
}

int32_t LabelTable::find(const LabelKey& key) const {
  const bool short_label = key.text.size() <= kWordLabel;
  const auto length = static_cast<uint32_t>(key.text.size() + 1);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.length == 0) return -1;
    if (slot.length == length && slot.head == key.words.head && slot.rest == key.words.rest &&
        (short_label || labels_[static_cast<std::size_t>(slot.id)] == key.text)) {
      return slot.id;
    }
  }
}

void LabelTable::grow() {
  std::vector<Slot> slots(slots_.size() * 2);
  const std::size_t mask = slots.size() - 1;
  for (const Slot& old : slots_) {
    if (old.length == 0) continue;
    // Slots keep no hash, so it is worked out again from the stored text.
    std::size_t i = key_of_padded(labels_[static_cast<std::size_t>(old.id)]).hash & mask;
    while (slots[i].length != 0) i = (i + 1) & mask;
    slots[i] = old;
  }
  slots_.swap(slots);
}

}  // namespace meridox::prep
