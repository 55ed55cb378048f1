/*
 * Reads a file of labelled protein pairs into id pairs and scores, resolving the first label in
 * network A and the second in network B. Lines whose labels do not resolve either stop the reading
 * or are counted and skipped, as the caller chooses. The counts and the first reason travel in the
 * result, from which warn_about_pairs later builds its messages.
 */
#include "network/label_pairs.hpp"

#include <charconv>
#include <cmath>

#include "common/diagnostics.hpp"
#include "common/number_parsing.hpp"
#include "common/text_input.hpp"

namespace meridox {

namespace {

// The score token as a number; NaN when there is none or it is not a finite number.
double score_of(Tokens& tokens) {
  std::string_view token;
  double value = 0.0;
  if (!tokens.next(token)) return std::nan("");
  if (!parse_finite(token, value)) return std::nan("");
  return value;
}

std::string quoted(std::string_view label) { return "\"" + std::string(label) + "\""; }

// Why a pair of labels cannot be resolved, or "" when both are known.
std::string unknown_labels(std::string_view label_a, std::string_view label_b, int32_t a,
                           int32_t b, const CNodes& nodes_a, const CNodes& nodes_b) {
  if (a >= 0 && b >= 0) return "";
  // Tested before the single misses, which would hide it. Both labels must fail in their own
  // network and be found in the other; if only one of them crosses over, the line is reported as
  // an ordinary unknown label.
  if (a < 0 && b < 0 && nodes_b.Search(label_a) >= 0 && nodes_a.Search(label_b) >= 0) {
    return "the pair " + quoted(label_a) + " " + quoted(label_b) +
           " names a protein of network B first: the columns, or the two networks, are swapped";
  }
  if (a < 0) return quoted(label_a) + " is not a protein of network A";
  // Reached only when label_a is known, so label_b is the missing one.
  return quoted(label_b) + " is not a protein of network B";
}

// Notes `label` when it was found as a protein whose name differs from it
// (by a leading '.', the one difference the name index does not tell).
void note_relabelled(std::string_view label, int32_t id, const CNodes& nodes,
                     RelabelledLabels& relabelled) {
  // A label "X" that finds the protein ".X" is noted here; a label that was not found is not.
  if (id >= 0 && std::string_view(nodes.GetLabel(id)) != label) relabelled.note(label);
}

}  // namespace

// Pairs read before an error stay in the result, so check the error before using them.
PairFileResult read_label_pairs(const std::string& path, const CNodes& nodes_a,
                                const CNodes& nodes_b, OutsidePairs outside) {
  PairFileResult result;
  TextInput in;
  if (!in.open(path)) {
    result.error = meridox::cannot_open_text(path, in.error());
    return result;
  }
  std::string_view line;
  while (in.next_line(line)) {
    Tokens tokens(line);
    std::string_view label_a, label_b;
    // A blank line has no first token and is skipped without being counted.
    if (!tokens.next(label_a)) continue;
    const std::string where = path + ":" + std::to_string(in.line()) + ": ";
    if (!tokens.next(label_b)) {
      result.error = where + "expected a label of network A and a label of network B";
      return result;
    }
    const int32_t a = nodes_a.Search(label_a);
    const int32_t b = nodes_b.Search(label_b);
    std::string why = unknown_labels(label_a, label_b, a, b, nodes_a, nodes_b);
    if (!why.empty() && outside == OutsidePairs::kRefuse) {
      result.error = where + why;
      return result;
    }
    if (!why.empty()) {
      // The old value is tested, so only the first skipped line sets the reason while each one
      // raises the count.
      if (result.outside++ == 0) {
        result.first_outside = "line " + std::to_string(in.line()) + ": " + why;
      }
      continue;
    }
    note_relabelled(label_a, a, nodes_a, result.relabelled);
    note_relabelled(label_b, b, nodes_b, result.relabelled);
    // Pairs and scores grow together, which keeps entry k of both on the same line. The score is
    // taken after both labels because the tokens are consumed in order; a missing score still adds
    // a NaN.
    result.pairs.emplace_back(a, b);
    result.scores.push_back(score_of(tokens));
  }
  return result;
}

void warn_about_pairs(const std::string& path, const PairFileResult& read, const char* kind) {
  read.relabelled.warn(path, "their pairs were taken as that protein's");
  if (read.outside == 0) return;
  // The total covers kept and skipped pairs: 3 skipped and 97 kept read as "3 of the 100".
  const long all = read.outside + static_cast<long>(read.pairs.size());
  warn(std::to_string(read.outside) + " of the " + std::to_string(all) + " " + kind + " of " +
       path + " name a protein outside the networks and are left out (first, " +
       read.first_outside + ")");
}

}  // namespace meridox
