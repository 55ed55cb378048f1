#include "scoring/label_ids.hpp"

#include <algorithm>
#include <cstring>

#include "common/huge_pages.hpp"
#include "network/name_index.hpp"
#include "network/protein_registry.hpp"

LabelIdTable::LabelIdTable(const CNodes& nodesA, const CNodes& nodesB)
    : size_a_(nodesA.GetNumNodes()), size_b_(nodesB.GetNumNodes()) {
  std::size_t size = 64;
  while (size < 2 * (static_cast<std::size_t>(nodesA.GetNumNodes()) + nodesB.GetNumNodes())) {
    size *= 2;
  }
  slots_ = meridox::HugePageArray<Slot>(size, Slot{});
  for (int32_t i = 0; i < nodesA.GetNumNodes(); ++i) {
    const std::string_view label = nodesA.GetLabel(i);
    const std::string_view tail = CTrieTree::stored_tail(label);
    (tail.empty() ? empty_ids_ : place(tail).ids).a = i;
    dotted_a_.push_back(tail.size() < label.size());
  }
  for (int32_t j = 0; j < nodesB.GetNumNodes(); ++j) {
    const std::string_view label = nodesB.GetLabel(j);
    const std::string_view tail = CTrieTree::stored_tail(label);
    (tail.empty() ? empty_ids_ : place(tail).ids).b = j;
    dotted_b_.push_back(tail.size() < label.size());
  }
  any_dotted_ = std::find(dotted_a_.begin(), dotted_a_.end(), true) != dotted_a_.end() ||
                std::find(dotted_b_.begin(), dotted_b_.end(), true) != dotted_b_.end();
}

LabelIdTable::Slot& LabelIdTable::place(std::string_view tail) {
  const std::size_t mask = slots_.size() - 1;
  Slot key;
  key.length = static_cast<uint32_t>(tail.size());
  uint64_t h;
  if (tail.size() <= kShort) {
    const meridox::LabelWords w = meridox::words_of(tail);
    key.head = w.head;
    key.rest = w.rest;
    h = meridox::hash_words(w, tail.size());
  } else {
    h = meridox::hash_bytes(tail);
  }
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.length == 0) {
      slot = key;
      if (tail.size() > kShort) {
        slot.rest = long_labels_.size();
        long_labels_.insert(long_labels_.end(), tail.begin(), tail.end());
      }
      return slot;
    }
    if (slot.length != tail.size()) continue;
    if (tail.size() <= kShort ? slot.head == key.head && slot.rest == key.rest
                              : std::memcmp(long_labels_.data() + slot.rest, tail.data(),
                                            tail.size()) == 0) {
      return slot;
    }
  }
}

LabelIds LabelIdTable::find_long(const char* text, std::size_t length, uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.length == 0) return {-5, -5};
    if (slot.length == length &&
        std::memcmp(long_labels_.data() + slot.rest, text, length) == 0) {
      return slot.ids;
    }
  }
}

LabelIds LabelIdTable::find(std::string_view label) const {
  if (label.size() > kShort + 1) return find_padded(label.data(), label.size());
  char padded[kShort + 1 + kPadding] = {};
  std::memcpy(padded, label.data(), label.size());
  return find_padded(padded, label.size());
}
