// The ids of every protein label in both networks' registries, in one table,
// for the score reader: one look-up per label instead of one per registry.
//
// Labels are matched as the name index matches them (CTrieTree): exactly,
// with a leading '.' ignored; written_otherwise() tells when that made a
// label match a protein whose name differs from it by that '.'. A label of up
// to 16 bytes is held in its slot as two machine words, so that a look-up
// hashes and compares it with a few word operations and touches one slot as a
// rule; longer labels are kept end to end beside the table and compared byte
// by byte.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/huge_pages.hpp"
#include "common/label_words.hpp"

class CNodes;

// Ids of a label in network A's and network B's registries (negative when absent).
struct LabelIds {
  int32_t a;
  int32_t b;
};

class LabelIdTable {
 public:
  // Bytes that find_padded may read past the end of a label.
  static constexpr std::size_t kPadding = 16;

  // A label prepared for a look-up: hashed, and the slot where the look-up
  // starts already asked of memory, so that the look-ups of many labels
  // overlap their waits for memory instead of taking them one by one.
  struct Key {
    const char* text;  // the label without a leading '.'
    uint64_t head;     // first words of a short label, as slots hold them
    uint64_t rest;
    uint64_t hash;     // hash of the label
    uint32_t length;   // length of `text`
    bool dotted;       // the label began with a '.' (left out of `text`)
  };

  LabelIdTable(const CNodes& nodesA, const CNodes& nodesB);
  // The ids of `label`; both negative for a label of neither network.
  LabelIds find(std::string_view label) const;
  // The same, for a label followed in memory by at least kPadding readable
  // bytes (whatever they hold): no copy is made.
  LabelIds find_padded(const char* label, std::size_t length) const {
    return find(key_of(label, length));
  }
  // The key of a label followed by kPadding readable bytes, as find_padded
  // takes them; the label must stay in place until the key is looked up.
  Key key_of(const char* label, std::size_t length) const {
    const bool dotted = length > 0 && label[0] == '.';
    if (dotted) ++label, --length;
    Key key{label, 0, 0, 0, static_cast<uint32_t>(length), dotted};
    if (length == 0) return key;
    if (length > kShort) {
      key.hash = meridox::hash_bytes(std::string_view(label, length));
    } else {
      const meridox::LabelWords w = meridox::words_of_padded(label, length);
      key.head = w.head;
      key.rest = w.rest;
      key.hash = meridox::hash_words(w, length);
    }
    __builtin_prefetch(&slots_[key.hash & (slots_.size() - 1)]);
    return key;
  }
  LabelIds find(const Key& key) const {
    if (key.length == 0) return empty_ids_;
    if (key.length > kShort) return find_long(key.text, key.length, key.hash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = key.hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.head == key.head && slot.rest == key.rest && slot.length == key.length) {
        return slot.ids;
      }
      if (slot.length == 0) return {-5, -5};
    }
  }
  // Whether `label`, found as `ids`, has a leading '.' where the name of a
  // protein it was found as has none, or the other way round.
  bool written_otherwise(std::string_view label, LabelIds ids) const {
    const bool dotted = label.front() == '.';
    if (!dotted && !any_dotted_) return false;  // as a rule no name begins with '.'
    return (ids.a >= 0 && dotted_a_[ids.a] != dotted) || (ids.b >= 0 && dotted_b_[ids.b] != dotted);
  }
  // The same for a label looked up by its key.
  bool written_otherwise(const Key& key, LabelIds ids) const {
    if (!key.dotted && !any_dotted_) return false;
    return (ids.a >= 0 && dotted_a_[ids.a] != key.dotted) ||
           (ids.b >= 0 && dotted_b_[ids.b] != key.dotted);
  }
  // Proteins of network A and of network B.
  int32_t size_a() const { return size_a_; }
  int32_t size_b() const { return size_b_; }

 private:
  static constexpr std::size_t kShort = meridox::kWordLabel;  // longest label held in its slot
  struct Slot {
    uint64_t head = 0;    // bytes 0..7 of a short label, zero past its end
    uint64_t rest = 0;    // bytes 8..15 of a short label; of a long one, its offset in long_labels_
    uint32_t length = 0;  // label length; 0 marks an empty slot (no stored label is empty)
    LabelIds ids{-5, -5};
  };
  Slot& place(std::string_view tail);
  LabelIds find_long(const char* text, std::size_t length, uint64_t hash) const;

  LabelIds empty_ids_{-1, -1};    // ids of the empty label ("." is one)
  meridox::HugePageArray<Slot> slots_;  // open addressing, a power of two long, at most half full
  std::vector<char> long_labels_; // labels longer than kShort, end to end
  int32_t size_a_ = 0;            // proteins of network A
  int32_t size_b_ = 0;            // proteins of network B
  std::vector<bool> dotted_a_;    // per protein of A: its name begins with '.'
  std::vector<bool> dotted_b_;    // per protein of B: its name begins with '.'
  bool any_dotted_ = false;       // some name of either network begins with '.'
};
