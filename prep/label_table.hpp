// Protein labels numbered densely in order of first appearance.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace meridox::prep {

class LabelTable {
 public:
  LabelTable();
  // The id of `label`, adding it (with the next id) when it is new.
  int32_t add(std::string_view label);
  // The label of an id.
  std::string_view label(int32_t id) const { return labels_[static_cast<std::size_t>(id)]; }
  int32_t size() const { return static_cast<int32_t>(labels_.size()); }

 private:
  void grow();
  std::string_view store(std::string_view label);

  std::vector<std::string_view> labels_;          // label of each id, viewing chunks_
  std::vector<std::unique_ptr<char[]>> chunks_;   // storage of the labels' characters
  std::size_t chunk_left_ = 0;                    // free bytes at the end of the last chunk
  char* chunk_next_ = nullptr;                    // first free byte of the last chunk
  // Open addressing: slot -> id + 1 (0 = empty), and each slot's hash.
  std::vector<int32_t> slots_;
  std::vector<uint64_t> hashes_;
};

// Unordered pairs of ids numbered densely in order of first appearance.
class PairTable {
 public:
  PairTable();
  // Makes room for `pairs` pairs at once, sparing the rehashing on the way.
  void reserve(int64_t pairs);
  // The index of the pair {a, b} (in either order) and whether it is new.
  std::pair<int64_t, bool> add(int32_t a, int32_t b);
  int64_t size() const { return size_; }

 private:
  struct Slot {
    uint64_t key;    // min << 32 | max, or kEmpty
    int64_t value;   // index of the pair
  };
  void rehash(std::size_t slots);

  std::vector<Slot> slots_;  // open addressing, a power of two long
  int64_t size_ = 0;         // pairs held
};

}  // namespace meridox::prep
