// Each move's change, computed from the proteins it touches, against a full
// recount of the alignment before and after it.
#include <gtest/gtest.h>

#include "search/alignment_state.hpp"
#include "search/start_alignment.hpp"
#include "search_fixture.hpp"

using meridox::search::AlignmentCounts;
using meridox::search::AlignmentState;
using meridox::search::CountsChange;
using meridox::search::Random;

namespace {

// The integer counts must match exactly. The score sum gets 1e-9 of room, because a sum kept up to
// date move by move rounds differently from one added up afresh.
void expect_counts(const AlignmentCounts& expected, const AlignmentCounts& actual) {
  EXPECT_EQ(expected.conserved, actual.conserved);
  EXPECT_EQ(expected.induced_b, actual.induced_b);
  EXPECT_EQ(expected.pairs, actual.pairs);
  EXPECT_NEAR(expected.score_sum, actual.score_sum, 1e-9);
}

// The change is signed as after minus before, so a move that loses conserved interactions must
// report a negative number.
void expect_change(const AlignmentCounts& before, const AlignmentCounts& after,
                   const CountsChange& change) {
  EXPECT_EQ(after.conserved - before.conserved, change.conserved);
  EXPECT_EQ(after.induced_b - before.induced_b, change.induced_b);
  EXPECT_NEAR(after.score_sum - before.score_sum, change.score_sum, 1e-9);
}

// One-to-one: the partner arrays mirror each other and the lists hold the aligned.
void expect_consistent(const AlignmentState& s) {
  // A negative partner means unaligned. A's side is followed to its partner and back, while B's
  // side is only counted, and both counts must equal the lengths of the lists the moves draw from.
  std::size_t aligned_a = 0, aligned_b = 0;
  for (int32_t a = 0; a < s.network_a().size(); ++a) {
    if (s.partner_of_a(a) < 0) continue;
    ++aligned_a;
    EXPECT_EQ(s.partner_of_b(s.partner_of_a(a)), a);
  }
  for (int32_t b = 0; b < s.network_b().size(); ++b) aligned_b += s.partner_of_b(b) >= 0;
  EXPECT_EQ(aligned_a, s.aligned_a().size());
  EXPECT_EQ(aligned_b, s.aligned_b().size());
}

struct Shape {
  int size_a, size_b;
  double density;
};

}  // namespace

TEST(AlignmentState, EveryMoveChangesWhatARecountSays) {
  // Sparse and dense networks, A smaller, larger and as large as B.
  for (const Shape shape : {Shape{8, 12, 0.3}, Shape{15, 9, 0.15}, Shape{20, 20, 0.5},
                            Shape{30, 40, 0.08}}) {
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE("shape " + std::to_string(shape.size_a) + "x" + std::to_string(shape.size_b) +
                   " seed " + std::to_string(seed));
      search_testing::RandomInstance in(shape.size_a, shape.size_b, shape.density, seed);
      AlignmentState s(*in.a, *in.b, *in.scores);
      // The moves draw from a generator seeded apart from the instance, which uses the plain seed
      // for its networks and scores.
      Random random(seed * 7919);
      // A partial start: about two thirds of the smaller network aligned.
      for (int32_t k = 0; k < std::min(in.a->size(), in.b->size()) * 2 / 3; ++k) {
        const int32_t a = random.below(in.a->size()), b = random.below(in.b->size());
        if (s.partner_of_a(a) >= 0 || s.partner_of_b(b) >= 0) continue;
        const AlignmentCounts before = s.recount();
        // The change has to be asked for before the pair is added, since it describes the step
        // from the present state.
        const CountsChange change = s.add_change(a, b);
        s.add(a, b);
        expect_change(before, s.recount(), change);
      }
      for (int move = 0; move < 300; ++move) {
        const AlignmentCounts before = s.recount();
        CountsChange change;
        // The three kinds are: give an aligned a the free protein w, give an aligned b the free
        // protein v, or exchange the partners of two aligned proteins. Draws that break a move's
        // precondition (w or v already aligned, a1 equal to a2) are skipped but still use up one
        // of the 300 turns.
        const uint32_t kind = random.below(3);
        if (kind == 0) {
          const int32_t a = s.aligned_a()[random.below(s.aligned_a().size())];
          const int32_t w = random.below(in.b->size());
          if (s.partner_of_b(w) >= 0) continue;
          change = s.move_b_change(a, w);
          s.move_b(a, w, change);
        } else if (kind == 1) {
          const int32_t b = s.aligned_b()[random.below(s.aligned_b().size())];
          const int32_t v = random.below(in.a->size());
          if (s.partner_of_a(v) >= 0) continue;
          change = s.move_a_change(b, v);
          s.move_a(b, v, change);
        } else {
          const int32_t a1 = s.aligned_a()[random.below(s.aligned_a().size())];
          const int32_t a2 = s.aligned_a()[random.below(s.aligned_a().size())];
          if (a1 == a2) continue;
          change = s.swap_change(a1, a2);
          s.swap(a1, a2, change);
        }
        const AlignmentCounts after = s.recount();
        expect_change(before, after, change);
        // The change may be right while the running counts are not, so these are compared with the
        // recount after each move too.
        expect_counts(after, s.counts());
        // Stopping at the first failure keeps one wrong move from being reported again by those
        // after it; the trace names the shape and seed.
        if (testing::Test::HasFailure()) return;
      }
      expect_consistent(s);
    }
  }
}

TEST(StartAlignment, OneToOneKeepsEachProteinsBetterPair) {
  // a0 is listed with b0 (score 0.2) and b1 (0.9); b2 with a1 (0.5) and a2 (0.5):
  // a0 keeps b1, b2 keeps a1 (the earlier of two equal pairs), a2 then takes b0.
  CGraph ga, gb;
  for (const char* line : {"a0 a1", "a1 a2"}) ga.LineProcess(line, 1);
  for (const char* line : {"b0 b1", "b1 b2"}) gb.LineProcess(line, 1);
  meridox::search::InteractionIndex a(ga), b(gb);
  // A cell's key is a * 3 + b, so 1 * 3 + 2 = 5 is row 5 / 3 = 1, column 5 % 3 = 2. The keys may
  // come unsorted, as 8 before 6 does here, because score_index sorts them.
  const auto scores = search_testing::score_index(
      3, 3, {{0 * 3 + 0, 0.2}, {0 * 3 + 1, 0.9}, {1 * 3 + 2, 0.5}, {2 * 3 + 2, 0.5}, {2 * 3 + 0, 0.1}});
  AlignmentState s(a, b, scores);
  // The list puts a0's weaker pair first, so taking pairs in list order would give a0 the partner
  // b0 and fail the first check.
  meridox::search::add_one_to_one(s, {{0, 0}, {0, 1}, {1, 2}, {2, 2}, {2, 0}});
  EXPECT_EQ(s.partner_of_a(0), 1);
  EXPECT_EQ(s.partner_of_a(1), 2);
  EXPECT_EQ(s.partner_of_a(2), 0);
  expect_counts(s.recount(), s.counts());
}

TEST(StartAlignment, CompletionAlignsTheWholeSmallerNetwork) {
  // The smaller network is A in the first shape and B in the second; both must end with 10 pairs,
  // counting the one added beforehand.
  for (const Shape shape : {Shape{10, 25, 0.2}, Shape{25, 10, 0.2}}) {
    search_testing::RandomInstance in(shape.size_a, shape.size_b, shape.density, 3);
    AlignmentState s(*in.a, *in.b, *in.scores);
    s.add(0, 0);
    const auto objective = meridox::search::make_objective(*in.a, *in.b, *in.scores, 1.0);
    meridox::search::complete(s, objective);
    EXPECT_EQ(s.counts().pairs, std::min(shape.size_a, shape.size_b));
    expect_counts(s.recount(), s.counts());
    expect_consistent(s);
  }
}
