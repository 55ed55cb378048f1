// CTrieTree: the name index, text key -> dense id (0, 1, 2, ... in order of
// first addition). Keys are never removed.
//
// Keys are compared in their stored form: a '.' is put in front of a key
// unless it already starts with one, so "P12345" and ".P12345" are one key.
// Invariants: ids 0..Size()-1 each belong to exactly one stored key; lookups
// compare characters exactly (case matters, nothing is trimmed).
//
// The index is an open-addressing hash table: lookups cost one hash of the key
// and, as a rule, one comparison, whatever the number of keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CTrieTree {
 public:
  CTrieTree();

  // Id of the key; -1 for the empty key (or ".") when it was never added,
  // -5 for any other key that is not stored. Callers treat every negative alike.
  int32_t Search(std::string_view key) const { return Search(key, Hash(key)); }
  // The same, with the key's Hash computed once by the caller (so that one
  // hash serves lookups in several indexes).
  int32_t Search(std::string_view key, uint64_t key_hash) const;
  // Hash of a key's stored form, for the two-argument Search.
  static uint64_t Hash(std::string_view key) { return hash(stored_tail(key)); }
  // Stores the key when it is new (it receives the id Size()); returns the
  // number of stored keys after the call, not the key's id.
  int32_t Add(std::string_view key);
  // Number of stored keys.
  int32_t Size() const { return static_cast<int32_t>(keys_.size()); }

  // The stored form of a key without its leading '.': what the index compares.
  static std::string_view stored_tail(std::string_view key) {
    if (!key.empty() && key.front() == '.') key.remove_prefix(1);
    return key;
  }

 private:
  struct Slot {
    int32_t id;    // id of the key in this slot, -1 for an empty slot
    uint32_t tag;  // upper hash bits of that key
  };

  static uint64_t hash(std::string_view tail);
  // Slot of the table that holds `tail`, or the empty slot where it belongs.
  std::size_t find_slot(std::string_view tail, uint64_t h) const;
  void grow();

  std::vector<std::string> keys_;  // stored tail of key i, for every id i
  std::vector<Slot> slots_;        // open-addressing hash table, a power of two long
};
