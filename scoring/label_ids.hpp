// The ids of every protein label in both networks' registries, in one table,
// for the score reader: one look-up per label instead of one per registry,
// and short labels stored in the table itself, so that a look-up touches one
// place in memory as a rule.
//
// Labels are matched as the name index matches them (CTrieTree): exactly,
// with a leading '.' ignored; written_otherwise() tells when that made a
// label match a protein whose name differs from it by that '.'.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class CNodes;

// Ids of a label in network A's and network B's registries (negative when absent).
struct LabelIds {
  int32_t a;
  int32_t b;
};

class LabelIdTable {
 public:
  LabelIdTable(const CNodes& nodesA, const CNodes& nodesB);
  // The ids of `label`; both negative for a label of neither network.
  LabelIds find(std::string_view label) const;
  // Whether `label`, found as `ids`, has a leading '.' where the name of a
  // protein it was found as has none, or the other way round.
  bool written_otherwise(std::string_view label, LabelIds ids) const {
    const bool dotted = label.front() == '.';
    if (!dotted && !any_dotted_) return false;  // as a rule no name begins with '.'
    return (ids.a >= 0 && dotted_a_[ids.a] != dotted) || (ids.b >= 0 && dotted_b_[ids.b] != dotted);
  }
  // Proteins of network A and of network B.
  int32_t size_a() const { return size_a_; }
  int32_t size_b() const { return size_b_; }

 private:
  static constexpr std::size_t kInline = 16;  // longest label kept in its slot
  struct Slot {
    uint32_t tag = 0;     // upper hash bits of the label
    uint32_t length = 0;  // label length; 0 marks an empty slot (no label is empty)
    LabelIds ids{-5, -5};
    char text[kInline];   // the label, or (when longer) its offset in long_labels_
  };
  Slot& place(std::string_view tail, uint64_t h);
  const char* text_of(const Slot& slot) const;

  LabelIds empty_ids_{-1, -1};    // ids of the empty label ("." is one)
  std::vector<Slot> slots_;       // open addressing, a power of two long, at most half full
  std::vector<char> long_labels_; // labels longer than kInline, end to end
  int32_t size_a_ = 0;            // proteins of network A
  int32_t size_b_ = 0;            // proteins of network B
  std::vector<bool> dotted_a_;    // per protein of A: its name begins with '.'
  std::vector<bool> dotted_b_;    // per protein of B: its name begins with '.'
  bool any_dotted_ = false;       // some name of either network begins with '.'
};
