// Names that miss a protein's name narrowly: a label of a score or annotation
// file that names no protein as written, but names one once a common
// difference between databases is undone. Labels are always matched exactly;
// these look-ups only tell the user why a file's labels did not match.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CNodes;

// The differences undone, in the order they are tried.
enum class NameVariant {
  kTaxonPrefix,    // "4932.YAL001C": a taxon id and a '.' in front of the name
  kCase,           // "yal001c": the name in another case
  kIsoformSuffix,  // "P12345-2": an isoform number after the name
  kChainSuffix,    // "P12345-PRO_0000012345": a chain or peptide after the name
};
constexpr int kNameVariants = 4;

// What undoing the difference means, for messages ("once a taxon prefix
// such as 4932. is removed").
const char* describe(NameVariant variant);

// The look-ups of one network's protein names.
class NameVariants {
 public:
  explicit NameVariants(const CNodes& nodes);
  // The protein that `label` names once `variant` is undone; -1 when the
  // label does not have that form or the changed label names no protein.
  int32_t find(std::string_view label, NameVariant variant) const;
  // The first variant (in the order of NameVariant) under which `label`
  // names a protein, with that protein; {-1, -1} when there is none.
  std::array<int32_t, 2> first_match(std::string_view label) const;

 private:
  const CNodes& nodes_;
  std::unordered_map<std::string, int32_t> folded_;  // lower-case name -> first protein
};

// How the labels of one variant reach one network's proteins.
struct VariantTally {
  long labels = 0;                    // distinct labels of this variant
  std::vector<std::string> examples;  // the first three of them, in file order
  std::vector<char> reached;          // per protein: some such label names it

  // Notes `label`, which names protein `id` once the variant is undone.
  void note(std::string_view label, int32_t id, int32_t proteins);
  // Proteins reached; with `named` (per protein: named as written), only those
  // not named as written.
  int32_t count(const std::vector<char>* named = nullptr) const;
};

// One tally per variant.
using VariantTallies = std::array<VariantTally, kNameVariants>;

