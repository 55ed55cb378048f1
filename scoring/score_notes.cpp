#include "scoring/score_notes.hpp"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/diagnostics.hpp"
#include "common/example_list.hpp"
#include "common/text_input.hpp"
#include "scoring/label_ids.hpp"
#include "scoring/score_cell.hpp"
#include "scoring/sequence_scores.hpp"
#include "driver/state/run_state.hpp"

namespace {

// Line of the first triple of the score file that gives the cross pair (a, b)
// the score it holds; 0 when none does. Labels are looked up and triples
// placed by the reader's own rules.
long line_of_cross_score(const char* path, int32_t a, int32_t b) {
  meridox::TextInput in;
  if (!meridox::open_to_read_again(in, path)) return 0;
  const LabelIdTable labels(*nodesA, *nodesB);
  std::string_view token;
  while (in.next_token(token)) {
    const LabelIds first = labels.find(token);
    if (!in.next_token(token)) return 0;
    const LabelIds second = labels.find(token);
    if (!in.next_token(token)) return 0;
    double s;
    if (!parse_score(token, s) || s != AB.at(a, b)) continue;
    const ScoreCell cell = classify_triple(first, second);
    if (cell.kind == ScoreCell::kCross && cell.row == a && cell.column == b) return in.line();
  }
  return 0;
}

// "N proteins of network A (X, Y, ...)" for a warning.
std::string proteins_of(const std::vector<int32_t>& ids, const CNodes& nodes, const char* side) {
  std::string text = std::to_string(ids.size()) + " of network " + side;
  if (ids.empty()) return text;
  std::vector<std::string> examples;
  for (std::size_t k = 0; k < ids.size() && k < 3; ++k) examples.emplace_back(nodes.GetLabel(ids[k]));
  return text + " (" + meridox::example_list(examples, static_cast<long>(ids.size())) + ")";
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
