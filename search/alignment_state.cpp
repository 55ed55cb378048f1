/*
 * Keeps an alignment and its counts in step by weighing a move first and applying it afterwards.
 * The change functions read the partner arrays without altering them; the functions that make a
 * move add its change to counts_ and rewrite the partners, the lists and the per-protein tallies.
 * Those tallies make the induced term a lookup, at the price of one walk over a B protein's
 * partners whenever it joins or leaves. An exchange leaves both aligned sets as they are, so it
 * touches counts and partners alone.
 */
#include "search/alignment_state.hpp"

namespace meridox::search {

namespace {

// Takes x out of a list of aligned proteins kept with each one's position.
void unlist(std::vector<int32_t>& list, std::vector<int32_t>& at, int32_t x) {
  // x must be listed. The last entry fills its place, so removal takes constant time: taking 4 out
  // of {4, 7, 9} leaves {9, 7} with at[9] = 0.
  const int32_t last = list.back();
  list[at[x]] = last;
  at[last] = at[x];
  list.pop_back();
  at[x] = -1;
}

void enlist(std::vector<int32_t>& list, std::vector<int32_t>& at, int32_t x) {
  at[x] = static_cast<int32_t>(list.size());
  list.push_back(x);
}

}  // namespace

AlignmentState::AlignmentState(const InteractionIndex& a, const InteractionIndex& b,
                               const PairScoreIndex& scores)
    : a_(&a),
      b_(&b),
      scores_(&scores),
      partner_a_(a.size(), -1),
      partner_b_(b.size(), -1),
      at_a_(a.size(), -1),
      at_b_(b.size(), -1),
      aligned_partners_b_(b.size(), 0) {}

int64_t AlignmentState::conserved_at(int32_t a, int32_t b_side, int32_t skip) const {
  // The same interactions are found from either end: through a's partners
  // and their partners in B, or through b_side's partners and their partners
  // in A. The shorter list is walked.
  int64_t n = 0;
  if (a_->degree(a) <= b_->degree(b_side)) {
    for (int32_t v : a_->partners(a)) {
      const int32_t fv = partner_a_[v];
      if (fv >= 0 && v != skip && b_->adjacent(b_side, fv)) ++n;
    }
  } else {
    for (int32_t y : b_->partners(b_side)) {
      const int32_t gy = partner_b_[y];
      if (gy >= 0 && gy != skip && a_->adjacent(a, gy)) ++n;
    }
  }
  return n;
}

void AlignmentState::set_aligned_b(int32_t b, bool aligned) {
  const int32_t step = aligned ? 1 : -1;
  // b is not among its own partners, so its own tally does not change here.
  for (int32_t y : b_->partners(b)) aligned_partners_b_[y] += step;
  if (aligned) {
    enlist(aligned_b_, at_b_, b);
  } else {
    unlist(aligned_b_, at_b_, b);
  }
}

void AlignmentState::apply(const CountsChange& change) {
  counts_.conserved += change.conserved;
  counts_.induced_b += change.induced_b;
  counts_.score_sum += change.score_sum;
}

void AlignmentState::link(int32_t a, int32_t b) {
  partner_a_[a] = b;
  partner_b_[b] = a;
}

CountsChange AlignmentState::add_change(int32_t a, int32_t b) const {
  return {conserved_at(a, b, -1), induced_at(b), scores_->score(a, b)};
}

void AlignmentState::add(int32_t a, int32_t b) {
  apply(add_change(a, b));
  ++counts_.pairs;
  link(a, b);
  enlist(aligned_a_, at_a_, a);
  set_aligned_b(b, true);
}

// If w has 3 aligned partners, b among them, and b has 2, with no self-interactions, the induced
// count changes by 3 - 1 - 2 = 0.
CountsChange AlignmentState::move_b_change(int32_t a, int32_t w) const {
  const int32_t b = partner_a_[a];
  // b leaves the aligned proteins of B before w joins them.
  const int64_t induced = induced_at(w) - (b_->adjacent(w, b) ? 1 : 0) - induced_at(b);
  return {conserved_at(a, w, -1) - conserved_at(a, b, -1), induced,
          scores_->score(a, w) - scores_->score(a, b)};
}

void AlignmentState::move_b(int32_t a, int32_t w, const CountsChange& change) {
  const int32_t b = partner_a_[a];
  apply(change);
  // link overwrites a's entry but not b's, which would otherwise go on naming a.
  partner_b_[b] = -1;
  set_aligned_b(b, false);
  link(a, w);
  set_aligned_b(w, true);
}

CountsChange AlignmentState::move_a_change(int32_t b, int32_t v) const {
  // a is still paired with b while v is weighed, but the index never reports b as adjacent to
  // itself, so a-v adds nothing. The induced change is 0 because the aligned set of B stays the
  // same.
  const int32_t a = partner_b_[b];
  // An interaction a-v is conserved neither before nor after.
  return {conserved_at(v, b, -1) - conserved_at(a, b, -1), 0,
          scores_->score(v, b) - scores_->score(a, b)};
}

void AlignmentState::move_a(int32_t b, int32_t v, const CountsChange& change) {
  const int32_t a = partner_b_[b];
  apply(change);
  partner_a_[a] = -1;
  unlist(aligned_a_, at_a_, a);
  link(v, b);
  enlist(aligned_a_, at_a_, v);
}

// Without the skip, a conserved a1-a2 would be counted in both subtracted terms and in neither
// added one, where b1 or b2 would be tested against itself: a change of -2 for an interaction that
// stays.
CountsChange AlignmentState::swap_change(int32_t a1, int32_t a2) const {
  const int32_t b1 = partner_a_[a1], b2 = partner_a_[a2];
  // An interaction a1-a2 stays conserved or not, whichever way the partners go.
  const int64_t conserved = conserved_at(a1, b2, a2) - conserved_at(a1, b1, a2) +
                            conserved_at(a2, b1, a1) - conserved_at(a2, b2, a1);
  return {conserved, 0,
          scores_->score(a1, b2) + scores_->score(a2, b1) - scores_->score(a1, b1) -
              scores_->score(a2, b2)};
}

void AlignmentState::swap(int32_t a1, int32_t a2, const CountsChange& change) {
  apply(change);
  // Both are read before the first link overwrites a1's partner.
  const int32_t b1 = partner_a_[a1], b2 = partner_a_[a2];
  link(a1, b2);
  link(a2, b1);
}

AlignmentCounts AlignmentState::recount() const {
  AlignmentCounts c;
  for (int32_t a = 0; a < a_->size(); ++a) {
    const int32_t b = partner_a_[a];
    if (b < 0) continue;
    ++c.pairs;
    c.score_sum += scores_->score(a, b);
    for (int32_t v : a_->partners(a)) {
      // Both ends list the interaction, so v > a counts it once.
      if (v > a && partner_a_[v] >= 0 && b_->adjacent(b, partner_a_[v])) ++c.conserved;
    }
  }
  for (int32_t b = 0; b < b_->size(); ++b) {
    if (partner_b_[b] < 0) continue;
    c.induced_b += b_->self_interacting(b);
    for (int32_t y : b_->partners(b)) {
      if (y > b && partner_b_[y] >= 0) ++c.induced_b;
    }
  }
  return c;
}

}  // namespace meridox::search
