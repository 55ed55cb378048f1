// Unordered pairs of labels, each kept once in order of first appearance with
// what the caller keeps of it (its payload).
//
// Pairs are added a batch at a time: while the lines of a batch are read,
// the label table is asked for their slots; the labels are then numbered and
// the pair index asked for the pairs' slots; only then are the pairs added,
// in the order read. Each look-up thus finds its slot in the cache instead
// of waiting for memory, and ids and pairs come out as one look-up after
// another would give them.
//
// A later part of the input can be read on another thread into a collector
// that keeps every pair as it comes (repeats too, numbering only the labels),
// and then appended to the collector of the part before it: the result is
// what one collector given both parts in turn would hold.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/huge_pages.hpp"
#include "common/label_words.hpp"
#include "prep/label_table.hpp"

namespace meridox::prep {

enum class PairKeeping {
  distinct,   // each pair once
  every_pair  // every pair pushed, in order, for appending to a distinct collector
};

// Payload is trivially copyable; Combine()(kept, later) folds the payload of
// a repeat into the one kept.
template <typename Payload, typename Combine>
class PairCollector {
 public:
  struct Entry {
    int32_t a;                               // id of the first label, as first seen
    int32_t b;                               // id of the second label
    [[no_unique_address]] Payload payload;   // what is kept of the pair
  };

  explicit PairCollector(PairKeeping keeping = PairKeeping::distinct)
      : slots_(keeping == PairKeeping::distinct ? kFirstSlots : 0, 0), keeping_(keeping) {}

  // Makes room for `pairs` more pairs, sparing the growing on the way.
  void expect_more(int64_t pairs) {
    if (pairs <= 0) return;
    const std::size_t wanted = entries_.size() + static_cast<std::size_t>(pairs);
    if (wanted > entries_.capacity()) reserve_on_huge_pages(entries_, wanted);
    if (keeping_ == PairKeeping::every_pair) return;
    std::size_t slots = slots_.size();
    while (slots / 4 * 3 < wanted) slots *= 2;
    if (slots > slots_.size()) rehash(slots);
  }

  // Adds the pair (a, b). The labels' text must stay in place until the
  // next flush(), with kWordLabel readable bytes after it.
  void push(std::string_view a, std::string_view b, const Payload& payload) {
    Item& item = items_[count_++];
    item.a = LabelTable::key_of_padded(a);
    item.b = LabelTable::key_of_padded(b);
    item.payload = payload;
    labels_.prefetch(item.a);
    labels_.prefetch(item.b);
    ++pushed_;
    if (count_ == kBatch) flush();
  }

  // Adds the pairs pushed so far.
  void flush() {
    if (keeping_ == PairKeeping::every_pair) {
      for (int k = 0; k < count_; ++k) {
        const Item& item = items_[k];
        entries_.push_back({labels_.add(item.a), labels_.add(item.b), item.payload});
      }
      count_ = 0;
      return;
    }
    for (int k = 0; k < count_; ++k) {
      Item& item = items_[k];
      item.id_a = labels_.add(item.a);
      item.id_b = labels_.add(item.b);
      item.hash = pair_hash(item.id_a, item.id_b);
      __builtin_prefetch(&slots_[item.hash & (slots_.size() - 1)]);
    }
    for (int k = 0; k < count_; ++k) add_pair(items_[k]);
    count_ = 0;
  }

  // Adds the pairs of `later`, a collector of the input after this one's;
  // this one keeps each pair once.
  void append(PairCollector& later) {
    flush();
    later.flush();
    std::vector<int32_t> ids(static_cast<std::size_t>(later.labels_.size()));
    for (int32_t id = 0; id < later.labels_.size(); ++id) {
      ids[static_cast<std::size_t>(id)] = labels_.add(LabelTable::key_of_padded(later.labels_.label(id)));
    }
    expect_more(static_cast<int64_t>(later.entries_.size()));
    const std::size_t total = later.entries_.size();
    for (std::size_t first = 0; first < total; first += kBatch) {
      const int count = static_cast<int>(std::min<std::size_t>(kBatch, total - first));
      for (int k = 0; k < count; ++k) {
        const Entry& e = later.entries_[first + static_cast<std::size_t>(k)];
        Item& item = items_[k];
        item.id_a = ids[static_cast<std::size_t>(e.a)];
        item.id_b = ids[static_cast<std::size_t>(e.b)];
        item.payload = e.payload;
        item.hash = pair_hash(item.id_a, item.id_b);
        __builtin_prefetch(&slots_[item.hash & (slots_.size() - 1)]);
      }
      for (int k = 0; k < count; ++k) add_pair(items_[k]);
    }
    pushed_ += later.pushed_;
  }

  const LabelTable& labels() const { return labels_; }
  // The pairs in order of first appearance (of every_pair: as pushed).
  const std::vector<Entry>& entries() const { return entries_; }
  // Pairs pushed, repeats included.
  int64_t pushed() const { return pushed_; }

 private:
  static constexpr int kBatch = 32;
  static constexpr std::size_t kFirstSlots = 1024;
  static constexpr uint64_t kMostPairs = (uint64_t{1} << 32) - 2;  // most pairs a slot can name

  struct Item {
    LabelKey a, b;     // the labels
    int32_t id_a = 0;  // their ids, once numbered
    int32_t id_b = 0;
    uint64_t hash = 0; // hash of the pair of ids
    Payload payload{};
  };

  static uint64_t pair_hash(int32_t a, int32_t b) {
    const uint64_t lo = static_cast<uint32_t>(a < b ? a : b);
    const uint64_t hi = static_cast<uint32_t>(a < b ? b : a);
    return mix_hash(lo << 32 | hi);
  }

  void add_pair(const Item& item) {
    const std::size_t mask = slots_.size() - 1;
    const uint64_t tag = item.hash >> 32;
    for (std::size_t i = item.hash & mask;; i = (i + 1) & mask) {
      const uint64_t slot = slots_[i];
      if (slot == 0) {
        if (entries_.size() >= kMostPairs) fail("more than 4,294,967,294 distinct pairs");
        slots_[i] = tag << 32 | (entries_.size() + 1);
        entries_.push_back({item.id_a, item.id_b, item.payload});
        if (entries_.size() > slots_.size() / 4 * 3) rehash(slots_.size() * 2);
        return;
      }
      if (slot >> 32 != tag) continue;
      Entry& kept = entries_[(slot & 0xffffffffU) - 1];
      if ((kept.a == item.id_a && kept.b == item.id_b) || (kept.a == item.id_b && kept.b == item.id_a)) {
        Combine()(kept.payload, item.payload);
        return;
      }
    }
  }

  void rehash(std::size_t count) {
    HugePageArray<uint64_t> slots(count, 0);
    const std::size_t mask = count - 1;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
      const uint64_t hash = pair_hash(entries_[k].a, entries_[k].b);
      std::size_t i = hash & mask;
      while (slots[i] != 0) i = (i + 1) & mask;
      slots[i] = (hash >> 32) << 32 | (k + 1);
    }
    slots_ = std::move(slots);
  }

  LabelTable labels_;
  std::vector<Entry> entries_;      // the pairs kept, in order
  // Index of entries_: open addressing, a power of two long, at most 3/4
  // full. A slot holds (tag << 32 | index + 1), the tag being the top half of
  // the pair's hash, so that a slot of another pair is nearly always passed
  // over without reading its entry; 0 marks an empty slot.
  HugePageArray<uint64_t> slots_;
  PairKeeping keeping_;             // what is kept of the pairs pushed
  int64_t pushed_ = 0;              // pairs pushed
  Item items_[kBatch];              // pushed and not yet added
  int count_ = 0;                   // how many
};

}  // namespace meridox::prep
