#include "driver/coverage_wording.hpp"

#include "common/diagnostics.hpp"
#include "common/example_list.hpp"
#include "common/text_input.hpp"

namespace coverage_wording {

namespace {

// The meridox-prep step that makes such labels agree with the networks' names.
const char* fix_for(NameVariant variant, Source source) {
  if (source == Source::kAnnotations) return "rename the identifiers with meridox-prep ids";
  switch (variant) {
    case NameVariant::kTaxonPrefix:
      return "make the scores with meridox-prep scores, which strips taxon prefixes";
    case NameVariant::kCase:
      return "rename the labels with meridox-prep ids";
    case NameVariant::kIsoformSuffix:
    case NameVariant::kChainSuffix:
      return "convert the scores with meridox-prep scores --drop-isoforms";
  }
  return "";
}

}  // namespace

std::string num(long n) { return std::to_string(n); }

// "X of the N proteins of network A and Y of the M of network B".
std::string of_both(int32_t a, int32_t size_a, int32_t b, int32_t size_b) {
  return num(a) + " of the " + num(size_a) + " proteins of network A and " + num(b) + " of the " +
         num(size_b) + " of network B";
}

// Whether `count` proteins are a tenth of a network of `size` or more.
bool a_tenth(int32_t count, int32_t size) {
  return count > 0 && static_cast<int64_t>(count) * 10 >= size;
}

// One line per variant whose labels reach a tenth of a network's proteins or
// more: with `covered`, only proteins it leaves unset count (warnings);
// without, every protein reached counts (likely causes of a refusal). True
// when a line was printed.
bool warn_variants(const std::string& path, Source source, const char* side,
                   const VariantTallies& tallies, int32_t proteins,
                   const std::vector<char>* covered) {
  const bool scores = source == Source::kScores;
  bool any = false;
  for (int k = 0; k < kNameVariants; ++k) {
    const VariantTally& tally = tallies[static_cast<std::size_t>(k)];
    const int32_t reach = tally.count(covered);
    if (!a_tenth(reach, proteins)) continue;
    const auto variant = static_cast<NameVariant>(k);
    const bool one = tally.labels == 1;
    std::string reached = num(reach) + " of the " + num(proteins) + " proteins of network " + side;
    if (covered == nullptr) {
      reached = (one ? "it names " : "they name ") + reached;
    } else if (scores) {
      reached = (one ? "it is the only mention of " : "they are the only mention of ") + reached;
    } else {
      reached = (one ? "it would annotate " : "they would annotate ") + reached +
                " that have no annotation";
    }
    meridox::warn(path + ": " + num(tally.labels) + (scores ? " label" : " identifier") +
                  (one ? " names" : "s name") + " no protein but " + (one ? "names" : "name") +
                  " one of network " + side + " " + describe(variant) + " (" +
                  meridox::example_list(tally.examples, tally.labels) + "); " + reached + ". " +
                  (scores ? "Labels are matched exactly, so such scores are left out: "
                          : "Identifiers are matched exactly, so such lines are left out: ") +
                  fix_for(variant, source));
    any = true;
  }
  return any;
}

// The same for identifiers whose symbol (token 3) names a protein.
bool warn_symbols(const std::string& path, const char* side, const VariantTally& tally,
                  int32_t proteins, const std::vector<char>* covered) {
  const int32_t reach = tally.count(covered);
  if (!a_tenth(reach, proteins)) return false;
  meridox::warn(
      path + ": " + num(tally.labels) +
      (tally.labels == 1 ? " identifier (column 2) names" : " identifiers (column 2) name") +
      " no protein while the symbol beside it (column 3) names one of network " + side + " (" +
      meridox::example_list(tally.examples, tally.labels) + "); these symbols " +
      (covered ? "would annotate " : "name ") + num(reach) + " of the " + num(proteins) +
      " proteins of network " + side +
      ". The network names proteins by their symbols: map the identifiers to them with "
      "meridox-prep ids");
  return true;
}

// Report lines for the variants of one network.
void report_variants(CoverageReport& report, const std::string& head, const char* what,
                     const char* side, const VariantTallies& tallies,
                     const std::vector<char>& covered, const char* uncovered) {
  for (int k = 0; k < kNameVariants; ++k) {
    const VariantTally& tally = tallies[static_cast<std::size_t>(k)];
    if (tally.labels == 0) continue;
    report.add(head + num(tally.labels) + " of the " + what +
               " naming no protein name one of network " + side + " " +
               describe(static_cast<NameVariant>(k)) + " (" +
               meridox::example_list(tally.examples, tally.labels) + "): " + num(tally.count()) +
               " proteins reached, " + num(tally.count(&covered)) + " of them " + uncovered);
  }
}

std::string nameless(long count, const std::vector<std::string>& examples, const char* one,
                     const char* many) {
  std::string text = num(count) + " " + (count == 1 ? one : many) + " no protein";
  if (count > 0) text += " (" + meridox::example_list(examples, count) + ")";
  return text;
}

// What the first line with text of a file that gave no term looks like.
std::string format_hint(const std::string& path) {
  meridox::TextInput in;
  if (!in.open(path)) return "";
  std::string_view line;
  while (in.next_line(line)) {
    meridox::Tokens split(line);
    std::string_view first;
    if (!split.next(first)) continue;
    if (first.front() == '<') return "; it looks like XML (such as OWL), and meridox reads OBO";
    if (first.front() == '{') return "; it looks like JSON, and meridox reads OBO";
    if (first.rfind("!gaf", 0) == 0 || line.find("\tGO:") != std::string_view::npos) {
      return "; it looks like an annotation file (GAF), not an ontology";
    }
    break;
  }
  return "";
}

}  // namespace coverage_wording
