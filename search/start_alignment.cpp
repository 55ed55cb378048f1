/*
 * Fills an AlignmentState with one-to-one pairs: from a given list, at random, or by completing
 * what is already there. A partner below zero marks a free protein. A pair is added only while
 * both its proteins are free, so the routines can follow one another on one state and leave
 * earlier pairs as they were. Completion is written once against a Side, which tells it which
 * network it completes and how to look up partners and scores from there.
 */
#include "search/start_alignment.hpp"

#include <algorithm>
#include <numeric>

#include "search/portable_random.hpp"

namespace meridox::search {

namespace {

// At most this many aligned neighbours and scored partners are looked at for
// each protein completed, so that hubs cost no more than other proteins.
constexpr std::size_t kCompletionLeads = 32;

// Shuffles a list, every order equally likely.
template <class T>
void shuffle(std::vector<T>& items, Random& random) {
  // Settles the last open position by a draw among the k items still open, itself included. Three
  // items take a draw of 3, then one of 2: 3 * 2 = 6 outcomes for 6 orders.
  for (std::size_t k = items.size(); k > 1; --k) {
    std::swap(items[k - 1], items[random.below(static_cast<uint32_t>(k))]);
  }
}

// The view of one side of the alignment that completion needs, so that one
// routine completes either network.
struct Side {
  const InteractionIndex* own;               // the network being completed
  const InteractionIndex* other;             // the network partners come from
  std::span<const int32_t> (PairScoreIndex::*scored)(int32_t) const;  // partners_of_a or _b
  bool is_a;                                 // own is network A
};

int32_t partner_on(const AlignmentState& s, const Side& side, int32_t x) {
  return side.is_a ? s.partner_of_a(x) : s.partner_of_b(x);
}
int32_t partner_across(const AlignmentState& s, const Side& side, int32_t y) {
  return side.is_a ? s.partner_of_b(y) : s.partner_of_a(y);
}

}  // namespace

void add_one_to_one(AlignmentState& state, const std::vector<std::pair<int32_t, int32_t>>& pairs) {
  std::vector<std::size_t> order(pairs.size());
  std::iota(order.begin(), order.end(), 0);
  std::vector<double> score(pairs.size());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    score[k] = state.scores().score(pairs[k].first, pairs[k].second);
  }
  // The indices start ascending, so a stable sort keeps list order among equals. With (0, 5) at
  // 0.2, (0, 7) at 0.9 and (3, 7) at 0.4 the order is 1, 2, 0: (0, 7) is added, then the others
  // are dropped because 7 and 0 are taken.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t x, std::size_t y) { return score[x] > score[y]; });
  for (std::size_t k : order) {
    const auto [a, b] = pairs[k];
    if (state.partner_of_a(a) < 0 && state.partner_of_b(b) < 0) state.add(a, b);
  }
}

void add_random(AlignmentState& state, uint64_t seed) {
  Random random(seed);
  std::vector<int32_t> a(state.network_a().size()), b(state.network_b().size());
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  // Both lists draw from one generator, so swapping these two calls would change what a seed
  // yields.
  shuffle(a, random);
  shuffle(b, random);
  for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
    if (state.partner_of_a(a[k]) < 0 && state.partner_of_b(b[k]) < 0) state.add(a[k], b[k]);
  }
}

void complete(AlignmentState& state, const Objective& objective) {
  const bool a_smaller = state.network_a().size() <= state.network_b().size();
  const Side side = a_smaller
                        ? Side{&state.network_a(), &state.network_b(), &PairScoreIndex::partners_of_a, true}
                        : Side{&state.network_b(), &state.network_a(), &PairScoreIndex::partners_of_b, false};
  auto add = [&](int32_t x, int32_t y) { a_smaller ? state.add(x, y) : state.add(y, x); };
  // The objective's value with the pair added, not a difference: the candidates of one protein are
  // judged against the same counts, so their values compare directly.
  auto gain = [&](int32_t x, int32_t y) {
    return objective.value_after(state.counts(), a_smaller ? state.add_change(x, y)
                                                           : state.add_change(y, x));
  };

  std::vector<int32_t> order;
  for (int32_t x = 0; x < side.own->size(); ++x) {
    if (partner_on(state, side, x) < 0) order.push_back(x);
  }
  std::stable_sort(order.begin(), order.end(), [&](int32_t x, int32_t y) {
    return side.own->degree(x) > side.own->degree(y);
  });
  int32_t next_free = 0;  // no protein of the other side below it is free
  std::vector<int32_t> leads;
  for (int32_t x : order) {
    leads.clear();
    std::size_t looked = 0;
    // Aligning x with a partner of via puts the interaction of x and v opposite that of y and via.
    // Unaligned neighbours do not use up the limit.
    for (int32_t v : side.own->partners(x)) {
      const int32_t via = partner_on(state, side, v);
      if (via < 0) continue;
      if (++looked > kCompletionLeads) break;
      for (int32_t y : side.other->partners(via)) leads.push_back(y);
    }
    const auto scored = (state.scores().*side.scored)(x);
    for (std::size_t k = 0; k < scored.size() && k < kCompletionLeads; ++k) {
      leads.push_back(scored[k]);
    }
    // The best free lead is taken even if it lowers the objective. Equal values go to the lowest
    // id, so neither the order of the leads nor a repeated one changes the choice.
    int32_t chosen = -1;
    double chosen_value = 0;
    for (int32_t y : leads) {
      if (partner_across(state, side, y) >= 0) continue;
      const double value = gain(x, y);
      if (chosen < 0 || value > chosen_value || (value == chosen_value && y < chosen)) {
        chosen = y;
        chosen_value = value;
      }
    }
    if (chosen < 0) {
      // Pairs are only added here, so next_free never has to move back, and all the fallback scans
      // together pass over the other network once.
      while (next_free < side.other->size() && partner_across(state, side, next_free) >= 0) {
        ++next_free;
      }
      if (next_free == side.other->size()) break;
      chosen = next_free;
    }
    add(x, chosen);
  }
}

}  // namespace meridox::search
