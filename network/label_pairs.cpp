#include "network/label_pairs.hpp"

#include <charconv>
#include <cmath>

#include "common/text_input.hpp"

namespace meridox {

namespace {

// The score token as a number; NaN when there is none or it is not a finite number.
double score_of(Tokens& tokens) {
  std::string_view token;
  double value = 0.0;
  if (!tokens.next(token)) return std::nan("");
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size() || !std::isfinite(value)) {
    return std::nan("");
  }
  return value;
}

std::string quoted(std::string_view label) { return "\"" + std::string(label) + "\""; }

// Why a pair of labels cannot be resolved, or "" when both are known.
std::string unknown_labels(std::string_view label_a, std::string_view label_b,
                           const CNodes& nodes_a, const CNodes& nodes_b) {
  const bool a_known = nodes_a.Search(label_a) >= 0;
  const bool b_known = nodes_b.Search(label_b) >= 0;
  if (a_known && b_known) return "";
  if (!a_known && !b_known && nodes_b.Search(label_a) >= 0 && nodes_a.Search(label_b) >= 0) {
    return "the pair " + quoted(label_a) + " " + quoted(label_b) +
           " names a protein of network B first: the columns, or the two networks, are swapped";
  }
  if (!a_known) return quoted(label_a) + " is not a protein of network A";
  return quoted(label_b) + " is not a protein of network B";
}

}  // namespace

PairFileResult read_label_pairs(const std::string& path, const CNodes& nodes_a,
                                const CNodes& nodes_b) {
  PairFileResult result;
  TextInput in;
  if (!in.open(path)) {
    result.error = "cannot open " + path + ": " + in.error();
    return result;
  }
  std::string_view line;
  while (in.next_line(line)) {
    Tokens tokens(line);
    std::string_view label_a, label_b;
    if (!tokens.next(label_a)) continue;
    const std::string where = path + ":" + std::to_string(in.line()) + ": ";
    if (!tokens.next(label_b)) {
      result.error = where + "expected a label of network A and a label of network B";
      return result;
    }
    std::string why = unknown_labels(label_a, label_b, nodes_a, nodes_b);
    if (!why.empty()) {
      result.error = where + why;
      return result;
    }
    result.pairs.emplace_back(nodes_a.Search(label_a), nodes_b.Search(label_b));
    result.scores.push_back(score_of(tokens));
  }
  return result;
}

}  // namespace meridox
