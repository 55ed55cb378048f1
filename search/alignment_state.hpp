// A one-to-one alignment of two networks with the counts its objective needs,
// kept up to date move by move.
//
// Invariants: partner_of_a(a) == b exactly when partner_of_b(b) == a; the
// aligned proteins of each side are listed once each in aligned_a() /
// aligned_b(); counts() always equals recount(): conserved is the number of
// interactions a1-a2 of A (a1 != a2) whose partners interact in B; induced_b
// the number of interactions of B, self-interactions included, between
// aligned proteins of B; score_sum the sum of the aligned pairs' scores (as
// maintained move by move, so equal to a recount up to rounding).
// Every change is computed from the proteins a move touches and their
// partners, never by recounting.
#pragma once

#include <cstdint>
#include <vector>

#include "search/interaction_index.hpp"
#include "search/pair_score_index.hpp"

namespace meridox::search {

// The figures the objective is made of.
struct AlignmentCounts {
  int64_t conserved = 0;   // interactions of A conserved in B
  int64_t induced_b = 0;   // interactions of B among aligned proteins of B
  double score_sum = 0;    // sum of the aligned pairs' normalised scores
  int64_t pairs = 0;       // aligned pairs
};

// What a move would change.
struct CountsChange {
  int64_t conserved = 0;
  int64_t induced_b = 0;
  double score_sum = 0;
};

class AlignmentState {
 public:
  AlignmentState(const InteractionIndex& a, const InteractionIndex& b, const PairScoreIndex& scores);

  int32_t partner_of_a(int32_t a) const { return partner_a_[a]; }
  int32_t partner_of_b(int32_t b) const { return partner_b_[b]; }
  const std::vector<int32_t>& aligned_a() const { return aligned_a_; }
  const std::vector<int32_t>& aligned_b() const { return aligned_b_; }
  const AlignmentCounts& counts() const { return counts_; }
  const InteractionIndex& network_a() const { return *a_; }
  const InteractionIndex& network_b() const { return *b_; }
  const PairScoreIndex& scores() const { return *scores_; }

  // Aligning two free proteins a and b.
  CountsChange add_change(int32_t a, int32_t b) const;
  void add(int32_t a, int32_t b);
  // The three moves. Each is applied with the change its *_change function
  // returned for the same arguments in the current state, so a change weighed
  // before the move is not computed twice.
  // Giving the aligned a the free B protein w in place of its partner.
  CountsChange move_b_change(int32_t a, int32_t w) const;
  void move_b(int32_t a, int32_t w, const CountsChange& change);
  // Giving the aligned b the free A protein v in place of its partner.
  CountsChange move_a_change(int32_t b, int32_t v) const;
  void move_a(int32_t b, int32_t v, const CountsChange& change);
  // Exchanging the partners of the aligned a1 and a2.
  CountsChange swap_change(int32_t a1, int32_t a2) const;
  void swap(int32_t a1, int32_t a2, const CountsChange& change);

  // The counts computed from scratch (for checks).
  AlignmentCounts recount() const;

 private:
  // Interactions a-v of A (v aligned, v != skip) whose partner of v
  // interacts with b_side in B.
  int64_t conserved_at(int32_t a, int32_t b_side, int32_t skip) const;
  // Interactions of b with aligned proteins of B, its self-interaction included.
  int64_t induced_at(int32_t b) const { return aligned_partners_b_[b] + b_->self_interacting(b); }
  void apply(const CountsChange& change);
  void link(int32_t a, int32_t b);
  void set_aligned_b(int32_t b, bool aligned);

  const InteractionIndex* a_;          // network A
  const InteractionIndex* b_;          // network B
  const PairScoreIndex* scores_;           // pair scores
  std::vector<int32_t> partner_a_;     // partner in B of each A protein, -1 when free
  std::vector<int32_t> partner_b_;     // partner in A of each B protein, -1 when free
  std::vector<int32_t> aligned_a_;     // aligned A proteins, in no particular order
  std::vector<int32_t> aligned_b_;     // aligned B proteins, in no particular order
  std::vector<int32_t> at_a_;          // position of each aligned A protein in aligned_a_
  std::vector<int32_t> at_b_;          // position of each aligned B protein in aligned_b_
  std::vector<int32_t> aligned_partners_b_;  // per B protein: its aligned partners in B, itself aside
  AlignmentCounts counts_;             // the objective's figures
};

}  // namespace meridox::search
