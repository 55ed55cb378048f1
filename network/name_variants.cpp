/*
 * Finds which protein a label would name if a prefix, a suffix or a difference in letter case were
 * undone, and tallies such near misses. Case is looked up in a map of lower-case names built once,
 * while the other variants cut the label and search the network's own index. The results serve to
 * explain mismatches.
 */
#include "network/name_variants.hpp"

#include <cctype>

#include "network/protein_registry.hpp"

namespace {

std::string folded(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for a negative char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool all_digits(std::string_view text) {
  // Empty text must fail, or ".X" would pass as having a taxon prefix and "P12345-" an isoform
  // suffix.
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The label without its variant part; empty when it has none.
std::string_view stripped(std::string_view label, NameVariant variant) {
  switch (variant) {
    case NameVariant::kTaxonPrefix: {
      // The first dot ends the prefix, so "4932.A.1" gives "A.1".
      const std::size_t dot = label.find('.');
      if (dot == std::string_view::npos || !all_digits(label.substr(0, dot))) return {};
      return label.substr(dot + 1);
    }
    case NameVariant::kIsoformSuffix: {
      // The last dash counts, so "A-B-2" gives "A-B". A chain label such as
      // "P12345-PRO_0000012345" is refused here because "PRO_0000012345" is not all digits.
      const std::size_t dash = label.rfind('-');
      if (dash == std::string_view::npos || !all_digits(label.substr(dash + 1))) return {};
      return label.substr(0, dash);
    }
    case NameVariant::kChainSuffix: {
      const std::size_t at = label.rfind("-PRO_");
      // 5 is the length of "-PRO_".
      if (at == std::string_view::npos || !all_digits(label.substr(at + 5))) return {};
      return label.substr(0, at);
    }
    case NameVariant::kCase:
      break;
  }
  return {};
}

}  // namespace

const char* describe(NameVariant variant) {
  switch (variant) {
    case NameVariant::kTaxonPrefix:
      return "once a taxon prefix such as 4932. is removed";
    case NameVariant::kCase:
      return "only in another case (letter case matters)";
    case NameVariant::kIsoformSuffix:
      return "once an isoform suffix such as -2 is removed";
    case NameVariant::kChainSuffix:
      return "once a chain suffix such as -PRO_0000012345 is removed";
  }
  return "";
}

NameVariants::NameVariants(const CNodes& nodes) : nodes_(nodes) {
  // emplace keeps the entry already there, so of names differing only in case the lowest id wins.
  // The map is a snapshot: names added to the network later are not in it, and the network must
  // outlive this object.
  for (int32_t i = 0; i < nodes.GetNumNodes(); ++i) folded_.emplace(folded(nodes.GetLabel(i)), i);
}

int32_t NameVariants::find(std::string_view label, NameVariant variant) const {
  if (variant == NameVariant::kCase) {
    const auto at = folded_.find(folded(label));
    return at == folded_.end() ? -1 : at->second;
  }
  const std::string_view base = stripped(label, variant);
  // Also covers a label that is nothing but its variant part, such as "4932.".
  if (base.empty()) return -1;
  const int32_t id = nodes_.Search(base);
  return id >= 0 ? id : -1;
}

std::array<int32_t, 2> NameVariants::first_match(std::string_view label) const {
  for (int k = 0; k < kNameVariants; ++k) {
    // The cast relies on the enumerators running from 0 to kNameVariants - 1.
    const int32_t id = find(label, static_cast<NameVariant>(k));
    if (id >= 0) return {k, id};
  }
  return {-1, -1};
}

// Repeats are not detected, so pass each label once. The first call fixes the size of the table,
// so id must be below the protein count given then.
void VariantTally::note(std::string_view label, int32_t id, int32_t proteins) {
  ++labels;
  if (examples.size() < 3) examples.emplace_back(label);
  if (reached.empty()) reached.assign(static_cast<std::size_t>(proteins), 0);
  reached[static_cast<std::size_t>(id)] = 1;
}

int32_t VariantTally::count(const std::vector<char>* named) const {
  int32_t n = 0;
  for (std::size_t i = 0; i < reached.size(); ++i) {
    // With reached {1,0,1} and named {1,0,0} the count is 1, or 2 without named. A given table
    // must be at least as long as reached.
    if (reached[i] && (named == nullptr || !(*named)[i])) ++n;
  }
  return n;
}

