/*
 * Walks the score file's tokens once, flagging the proteins found by direct look-up and trying
 * each distinct unmatched label against the name variants of both networks.
 */
#include "scoring/score_label_survey.hpp"

#include <string_view>
#include <unordered_set>

#include "common/text_input.hpp"
#include "network/protein_registry.hpp"

int32_t ScoreLabelSurvey::count(const std::vector<char>& named) {
  int32_t n = 0;
  for (char c : named) n += c != 0;
  return n;
}

ScoreLabelSurvey survey_score_labels(const std::string& path, const CNodes& nodes_a,
                                     const CNodes& nodes_b) {
  ScoreLabelSurvey survey;
  meridox::TextInput in;
  survey.done = meridox::open_to_read_again(in, path);
  // The flag vectors are still empty here, so count() gives 0 for them.
  if (!survey.done) return survey;
  const int32_t size_a = nodes_a.GetNumNodes(), size_b = nodes_b.GetNumNodes();
  survey.named_a.assign(static_cast<std::size_t>(size_a), 0);
  survey.named_b.assign(static_cast<std::size_t>(size_b), 0);
  const NameVariants variants_a(nodes_a), variants_b(nodes_b);
  std::unordered_set<std::string> unknown;
  std::string_view token;
  // field runs 0, 1, 2, 0, so the fourth token is the first label of the second triple.
  for (long field = 0; in.next_token(token); field = (field + 1) % 3) {
    if (field == 2) continue;  // the score
    const int32_t a = nodes_a.Search(token), b = nodes_b.Search(token);
    if (a >= 0) survey.named_a[static_cast<std::size_t>(a)] = 1;
    if (b >= 0) survey.named_b[static_cast<std::size_t>(b)] = 1;
    // Only a label unknown to both networks reaches the insertion, so known labels take no room in
    // the set and a repeated unknown one is tallied once.
    if (a >= 0 || b >= 0 || !unknown.emplace(token).second) continue;
    ++survey.unknown;
    if (survey.unknown_examples.size() < 3) survey.unknown_examples.emplace_back(token);
    const auto [kind_a, id_a] = variants_a.first_match(token);
    if (kind_a >= 0) survey.variants_a[static_cast<std::size_t>(kind_a)].note(token, id_a, size_a);
    // Tried even after a match in A: one label can count in both tallies.
    const auto [kind_b, id_b] = variants_b.first_match(token);
    if (kind_b >= 0) survey.variants_b[static_cast<std::size_t>(kind_b)].note(token, id_b, size_b);
  }
  return survey;
}
