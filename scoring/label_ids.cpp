/*
 * Maps protein labels to their ids in networks A and B with one open-addressing hash table, probed
 * linearly. The constructor enters both networks through place, so a label found in both shares
 * one slot; find walks the same probe path without adding. Both work on the tail that
 * CTrieTree::stored_tail gives, so labels with equal tails share ids.
 */
#include "scoring/label_ids.hpp"

#include <algorithm>
#include <cstring>

#include "network/name_index.hpp"
#include "network/protein_registry.hpp"

LabelIdTable::LabelIdTable(const CNodes& nodesA, const CNodes& nodesB)
    : size_a_(nodesA.GetNumNodes()), size_b_(nodesB.GetNumNodes()) {
  // A power of two, so that the mask in place and find works as a modulo, and at least twice the
  // labels, so that a probe always meets a free slot. With 100 labels in each network, 64 doubles
  // up to 512.
  std::size_t size = 64;
  while (size < 2 * (static_cast<std::size_t>(nodesA.GetNumNodes()) + nodesB.GetNumNodes())) {
    size *= 2;
  }
  slots_.assign(size, Slot{});
  // An empty tail has its own ids because length 0 marks a free slot. When labels of one network
  // share a tail, the last id wins.
  for (int32_t i = 0; i < nodesA.GetNumNodes(); ++i) {
    const std::string_view label = nodesA.GetLabel(i);
    const std::string_view tail = CTrieTree::stored_tail(label);
    (tail.empty() ? empty_ids_ : place(tail, CTrieTree::Hash(tail)).ids).a = i;
    dotted_a_.push_back(tail.size() < label.size());
  }
  for (int32_t j = 0; j < nodesB.GetNumNodes(); ++j) {
    const std::string_view label = nodesB.GetLabel(j);
    const std::string_view tail = CTrieTree::stored_tail(label);
    (tail.empty() ? empty_ids_ : place(tail, CTrieTree::Hash(tail)).ids).b = j;
    dotted_b_.push_back(tail.size() < label.size());
  }
  any_dotted_ = std::find(dotted_a_.begin(), dotted_a_.end(), true) != dotted_a_.end() ||
                std::find(dotted_b_.begin(), dotted_b_.end(), true) != dotted_b_.end();
}

const char* LabelIdTable::text_of(const Slot& slot) const {
  if (slot.length <= kInline) return slot.text;
  uint64_t offset;
  std::memcpy(&offset, slot.text, sizeof offset);
  return long_labels_.data() + offset;
}

LabelIdTable::Slot& LabelIdTable::place(std::string_view tail, uint64_t h) {
  const std::size_t mask = slots_.size() - 1;
  const auto tag = static_cast<uint32_t>(h >> 32);
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.length == 0) {
      slot.tag = tag;
      slot.length = static_cast<uint32_t>(tail.size());
      if (tail.size() <= kInline) {
        std::memcpy(slot.text, tail.data(), tail.size());
      } else {
        // An offset rather than a pointer, since the vector may move its storage as it grows.
        const uint64_t offset = long_labels_.size();
        long_labels_.insert(long_labels_.end(), tail.begin(), tail.end());
        std::memcpy(slot.text, &offset, sizeof offset);
      }
      return slot;
    }
    if (slot.tag == tag && slot.length == tail.size() &&
        std::memcmp(text_of(slot), tail.data(), tail.size()) == 0) {
      return slot;
    }
  }
}

LabelIds LabelIdTable::find(std::string_view label) const {
  const std::string_view tail = CTrieTree::stored_tail(label);
  if (tail.empty()) return empty_ids_;
  const uint64_t h = CTrieTree::Hash(tail);
  const std::size_t mask = slots_.size() - 1;
  const auto tag = static_cast<uint32_t>(h >> 32);
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    // Nothing here removes entries, so the first free slot on the path proves the label absent
    // from both networks.
    if (slot.length == 0) return {-5, -5};
    if (slot.tag == tag && slot.length == tail.size() &&
        std::memcmp(text_of(slot), tail.data(), tail.size()) == 0) {
      return slot.ids;
    }
  }
}
