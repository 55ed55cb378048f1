#include "scoring/score_notes.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "scoring/sequence_scores.hpp"
#include "driver/state/run_state.hpp"

namespace {

// Line of the first triple of the score file that gives the cross pair (a, b)
// the score it holds; 0 when none does. Labels are looked up as the reader
// looks them up.
long line_of_cross_score(const char* path, int32_t a, int32_t b) {
  meridox::TextInput in;
  if (!in.open(path)) return 0;
  // A token stays valid only until the next read: each is copied first.
  std::string_view token, value;
  while (in.next_token(token)) {
    const std::string label1(token);
    if (!in.next_token(token)) return 0;
    const std::string label2(token);
    if (!in.next_token(value)) return 0;
    const long line = in.line();
    double s;
    if (!parse_score(value, s) || s != AB.at(a, b)) continue;
    const int32_t a1 = nodesA->Search(label1), a2 = nodesA->Search(label2);
    const int32_t b1 = nodesB->Search(label1), b2 = nodesB->Search(label2);
    if (std::min(a1, a2) < 0 && std::max(a1, a2) == a && std::max(b1, b2) == b) return line;
  }
  return 0;
}

// "N proteins of network A (X, Y, ...)" for a warning.
std::string proteins_of(const std::vector<int32_t>& ids, const CNodes& nodes, const char* side) {
  std::string text = std::to_string(ids.size()) + " of network " + side;
  if (ids.empty()) return text;
  text += " (";
  for (std::size_t k = 0; k < ids.size() && k < 3; ++k) {
    text += (k > 0 ? ", " : "") + std::string(nodes.GetLabel(ids[k]));
  }
  return text + (ids.size() > 3 ? ", ...)" : ")");
}

}  // namespace

void report_normalisation(const char* score_path, const NormalisationNotes& notes) {
  if (notes.stop != NormalisationNotes::Stop::kNone) {
    const int32_t a = notes.stop_a, b = notes.stop_b;
    meridox::fail_at(score_path, line_of_cross_score(score_path, a, b),
                     stopped_cell_text(notes.stop, AB.at(a, b), AA[a], BB[b],
                                       nodesA->GetLabel(a), nodesB->GetLabel(b)));
  }
  if (!notes.unscaled_a.empty() || !notes.unscaled_b.empty()) {
    meridox::warn("proteins with cross scores but no self-score in " + std::string(score_path) +
                  ": " + proteins_of(notes.unscaled_a, *nodesA, "A") + " and " +
                  proteins_of(notes.unscaled_b, *nodesB, "B") +
                  "; their cross scores are divided by the largest score of the file instead");
  }
}
