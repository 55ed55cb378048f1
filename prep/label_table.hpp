// Protein labels numbered densely in order of first appearance.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/label_words.hpp"

namespace meridox::prep {

// A label with its hash, computed once for both the prefetch and the look-up.
struct LabelKey {
  std::string_view text;  // the label
  LabelWords words;       // its bytes as words when it has 1 to kWordLabel of them, else zeros
  uint64_t hash;          // hash of the label
};

class LabelTable {
 public:
  LabelTable();
  // The key of any label.
  static LabelKey key_of(std::string_view label);
  // The same for a label followed by at least kWordLabel readable bytes (of
  // any value), as in a block of TokenBlocks or among this table's labels.
  static LabelKey key_of_padded(std::string_view label);

  // The id of the label, adding it (with the next id) when it is new.
  int32_t add(const LabelKey& key);
  int32_t add(std::string_view label) { return add(key_of(label)); }
  // The id of the label; -1 when it is not in the table.
  int32_t find(const LabelKey& key) const;
  int32_t find(std::string_view label) const { return find(key_of(label)); }
  // Asks memory for the slot where add(key) starts looking.
  void prefetch(const LabelKey& key) const { __builtin_prefetch(&slots_[key.hash & (slots_.size() - 1)]); }
  // The label of an id; kWordLabel readable bytes follow it.
  std::string_view label(int32_t id) const { return labels_[static_cast<std::size_t>(id)]; }
  int32_t size() const { return static_cast<int32_t>(labels_.size()); }

 private:
  void grow();
  std::string_view store(std::string_view label);

  std::vector<std::string_view> labels_;          // label of each id, viewing chunks_
  std::vector<std::unique_ptr<char[]>> chunks_;   // storage of the labels' characters
  std::size_t chunk_left_ = 0;                    // free bytes at the end of the last chunk (its padding not counted)
  char* chunk_next_ = nullptr;                    // first free byte of the last chunk
  // Open addressing, a power of two long, at most half full. A label of up
  // to kWordLabel bytes is compared in its slot, a longer one by its text.
  struct Slot {
    uint64_t head = 0;    // bytes 0..7 of a short label, zero past its end
    uint64_t rest = 0;    // bytes 8..15 of a short label
    uint32_t length = 0;  // label length + 1; 0 marks an empty slot
    int32_t id = -1;      // the label's id
  };
  std::vector<Slot> slots_;
};

}  // namespace meridox::prep
