// Pairs of labels looked up a batch at a time: while the lines of a batch
// are read, the label table is asked for their slots; the labels are then
// numbered and the pair table asked for the pairs' slots; only then are the
// pairs added, in the order read. Each look-up thus finds its slot in the
// cache instead of waiting for memory, and ids and pair indexes come out as
// one look-up after another would give them.
#pragma once

#include <string_view>

#include "prep/label_table.hpp"

namespace meridox::prep {

template <typename Payload>
class PairBatch {
 public:
  PairBatch(LabelTable& labels, PairTable& pairs) : labels_(labels), pairs_(pairs) {}

  // Adds the pair (a, b), whose text must stay in place until the next
  // flush; `keep` is called as flush calls it.
  template <typename Keep>
  void push(std::string_view a, std::string_view b, const Payload& payload, Keep&& keep) {
    labels_.prefetch(a);
    labels_.prefetch(b);
    items_[count_++] = {a, b, -1, -1, payload};
    if (count_ == kBatch) flush(keep);
  }

  // Adds the pairs pushed so far, in order: keep(a, b, index, fresh, payload)
  // with the labels' ids, the pair's index in the pair table and whether the
  // pair is new.
  template <typename Keep>
  void flush(Keep&& keep) {
    for (int k = 0; k < count_; ++k) {
      Item& item = items_[k];
      item.id_a = labels_.add(item.a);
      item.id_b = labels_.add(item.b);
      pairs_.prefetch(item.id_a, item.id_b);
    }
    for (int k = 0; k < count_; ++k) {
      const Item& item = items_[k];
      const auto [index, fresh] = pairs_.add(item.id_a, item.id_b);
      keep(item.id_a, item.id_b, index, fresh, item.payload);
    }
    count_ = 0;
  }

 private:
  static constexpr int kBatch = 32;
  struct Item {
    std::string_view a, b;  // the labels
    int32_t id_a, id_b;     // their ids, once numbered
    Payload payload;        // what the caller keeps with the pair
  };
  LabelTable& labels_;
  PairTable& pairs_;
  Item items_[kBatch];
  int count_ = 0;  // items pushed and not yet added
};

}  // namespace meridox::prep
