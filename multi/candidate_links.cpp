/*
 * Turns per-species-pair sequence scores into weighted links. For each pair, the candidate lists
 * are built first, because both the links and their topology shares are read from them. Alignment
 * pairs that are not candidates are then added through the same scoring step. The pairs are worked
 * on independently by threads, then joined and sorted into one list.
 */
#include "multi/candidate_links.hpp"

#include <algorithm>
#include <cmath>

#include "common/split_work.hpp"

namespace meridox::multi {

namespace {

// Candidate partners in y of every protein of x (ascending), by the ratio rule.
// A pair whose score normalised to 0 (a tiny raw score, or huge self-scores)
// is no evidence and no candidate, so both best scores a weight divides by
// are positive.
std::vector<std::vector<int32_t>> candidates(const search::PairScoreIndex& s, int32_t size_x,
                                             double ratio) {
  std::vector<std::vector<int32_t>> out(size_x);
  for (int32_t a = 0; a < size_x; ++a) {
    const auto partners = s.partners_of_a(a);
    const auto scores = s.scores_of_a(a);
    for (std::size_t k = 0; k < partners.size(); ++k) {
      // Both proteins must accept the score: at ratio 0.5, a score of 80 passes against a best of
      // 100 (needs 50) but fails against a best of 180 (needs 90).
      if (scores[k] > 0 && scores[k] >= ratio * s.best_of_a(a) &&
          scores[k] >= ratio * s.best_of_b(partners[k])) {
        out[a].push_back(partners[k]);
      }
    }
  }
  return out;
}

// Share of the interactions around (a, b) conserved by candidate pairs.
double topology_share(const CGraph& gx, const CGraph& gy,
                      const std::vector<std::vector<int32_t>>& cand, int32_t a, int32_t b) {
  const IdList& na = gx.neighbours(a);
  const IdList& nb = gy.neighbours(b);
  // Also keeps the division below away from a zero mean degree.
  if (na.empty() || nb.empty()) return 0.0;
  int64_t conserved = 0;
  for (int32_t a2 : na) {
    if (a2 == a) continue;
    for (int32_t b2 : cand[a2]) {
      // The binary search relies on neighbour lists being in ascending order.
      if (b2 != b && std::binary_search(nb.begin(), nb.end(), b2)) ++conserved;
    }
  }
  const double mean_degree =
      std::sqrt(static_cast<double>(na.size()) * static_cast<double>(nb.size()));
  // One neighbour can count through several candidates, so the quotient can pass 1: degrees 1 and
  // 4 with 4 conserved pairs give 4 / 2 = 2, capped to 1.
  return std::min(1.0, static_cast<double>(conserved) / mean_degree);
}

}  // namespace

std::vector<Link> pair_links(const MultiInput& in, const PairInput& pair,
                             const LinkSettings& settings) {
  const CGraph& gx = *in.networks[pair.x];
  const CGraph& gy = *in.networks[pair.y];
  const search::PairScoreIndex& s = *pair.scores;
  const auto cand = candidates(s, gx.get_num_nodes(), settings.ratio);
  std::vector<std::pair<int32_t, int32_t>> aligned;
  if (settings.use_alignments) {
    // Sorted for the binary searches in add, and made unique so that a repeated pair yields one
    // link. Without alignments the list stays empty, so no link gets the bonus.
    aligned = pair.aligned;
    std::sort(aligned.begin(), aligned.end());
    aligned.erase(std::unique(aligned.begin(), aligned.end()), aligned.end());
  }
  std::vector<Link> links;
  const int32_t ox = in.offset[pair.x], oy = in.offset[pair.y];
  auto add = [&](int32_t a, int32_t b, double weight) {
    const bool is_aligned = std::binary_search(aligned.begin(), aligned.end(), std::pair{a, b});
    if (is_aligned) weight += settings.aligned_bonus;
    const double topology = topology_share(gx, gy, cand, a, b);
    weight += settings.topology_weight * topology;
    links.push_back({ox + a, oy + b, weight, is_aligned, topology});
  };
  for (int32_t a = 0; a < gx.get_num_nodes(); ++a) {
    for (int32_t b : cand[a]) {
      const double sc = s.score(a, b);
      // A score of 80 against bests of 100 and 80 gives 0.5 * (0.8 + 1) = 0.9.
      add(a, b, 0.5 * (sc / s.best_of_a(a) + sc / s.best_of_b(b)));
    }
  }
  for (const auto& [a, b] : aligned) {
    // Candidates already got their bonus above; adding them again would duplicate the link.
    if (!std::binary_search(cand[a].begin(), cand[a].end(), b)) add(a, b, 0.0);
  }
  std::sort(links.begin(), links.end(),
            [](const Link& l, const Link& r) { return l.u != r.u ? l.u < r.u : l.v < r.v; });
  return links;
}

std::vector<Link> all_links(const MultiInput& in, const LinkSettings& settings, int threads) {
  std::vector<std::vector<Link>> per_pair(in.pairs.size());
  for_each_item_on_threads(in.pairs.size(), threads, [&](std::size_t k) {
    // Each item writes only its own slot, so no lock is needed.
    per_pair[k] = pair_links(in, in.pairs[k], settings);
  });
  std::vector<Link> links;
  for (const auto& p : per_pair) links.insert(links.end(), p.begin(), p.end());
  std::sort(links.begin(), links.end(),
            [](const Link& l, const Link& r) { return l.u != r.u ? l.u < r.u : l.v < r.v; });
  return links;
}

}  // namespace meridox::multi
