/*
 * Checks filter_results, which reads candidate pairs from the run state's core_g1, core_g2 and
 * score and leaves the final pairs in aln1, aln2 and scores. Each round empties the final lists,
 * loads a core, runs the filter and compares the result in order. One test uses hand-made
 * conflicts, the other random cores judged by a simple reference scan.
 */
#include "alignment/result_filter.hpp"

#include <gtest/gtest.h>

#include <random>

#include "support/run_state_fixture.hpp"

namespace {

using ResultFilterTest = RunStateTest;

struct Pair {
  int32_t a, b;
  double s;
  // Scores compare exactly, which works because the reference scan copies them and never computes
  // new ones.
  bool operator==(const Pair&) const = default;
};

void set_core(const std::vector<Pair>& pairs) {
  core_g1.clear();
  core_g2.clear();
  score.clear();
  for (const Pair& p : pairs) {
    core_g1.push_back(p.a);
    core_g2.push_back(p.b);
    score.push_back(p.s);
  }
}

std::vector<Pair> final_pairs() {
  std::vector<Pair> pairs;
  for (std::size_t k = 0; k < aln1.size(); ++k) pairs.push_back({aln1[k], aln2[k], scores[k]});
  return pairs;
}

// The filter as a plain scan of the final list for each pair.
std::vector<Pair> scan_filter(const std::vector<Pair>& core) {
  std::vector<Pair> out;
  for (const Pair& p : core) {
    // Stops at the first final pair sharing either protein; later conflicts go unseen.
    std::size_t j = 0;
    while (j < out.size() && out[j].a != p.a && out[j].b != p.b) ++j;
    if (j == out.size()) {
      out.push_back(p);
    } else if (p.s > out[j].s) {
      // The entry keeps its place in the list and takes the new score and the partner that
      // differs. With (a,x,0.5), (y,b,0.6), then (a,b,0.7), entry 0 becomes (a,b,0.7) and
      // (y,b,0.6) stays, so b stands twice.
      out[j].s = p.s;
      if (out[j].a == p.a) out[j].b = p.b;
      else out[j].a = p.a;
    }
  }
  return out;
}

TEST_F(ResultFilterTest, SettlesConflictsByScore) {
  const int32_t a = 1, b = 2, c = 3, x = 4, y = 5;
  struct Case {
    const char* what;
    std::vector<Pair> core;
    std::vector<Pair> expected;
  };
  const std::vector<Case> cases = {
      {"same pair, higher score", {{a, b, 0.5}, {a, b, 0.8}}, {{a, b, 0.8}}},
      {"A protein changes partner", {{a, b, 0.7}, {a, c, 0.9}}, {{a, c, 0.9}}},
      {"lower score stays out", {{a, b, 0.9}, {a, c, 0.7}}, {{a, b, 0.9}}},
      {"equal score, earlier stays", {{a, b, 0.7}, {a, c, 0.7}}, {{a, b, 0.7}}},
      {"B protein changes partner", {{a, b, 0.7}, {c, b, 0.9}}, {{c, b, 0.9}}},
      {"only the first conflict is examined",
       {{a, x, 0.5}, {y, b, 0.6}, {a, b, 0.7}},
       {{a, b, 0.7}, {y, b, 0.6}}},
      {"no conflict", {{a, b, 0.1}, {c, x, 0.2}}, {{a, b, 0.1}, {c, x, 0.2}}},
  };
  for (const Case& t : cases) {
    // The fixture resets the lists once per test, not per case.
    aln1.clear();
    aln2.clear();
    scores.clear();
    set_core(t.core);
    filter_results();
    EXPECT_EQ(final_pairs(), t.expected) << t.what;
  }
}

// Random cores with many conflicts and replacements give exactly what the
// plain scan gives.
TEST_F(ResultFilterTest, AgreesWithThePlainScan) {
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    std::vector<Pair> core;
    const int n = 1 + static_cast<int>(rng() % 60);
    // Up to 60 pairs over 2 to 13 ids force repeats, and six score levels force ties.
    const int span = 2 + static_cast<int>(rng() % 12);
    for (int k = 0; k < n; ++k) {
      core.push_back({static_cast<int32_t>(rng() % span), static_cast<int32_t>(rng() % span),
                      static_cast<double>(rng() % 6) / 5.0});
    }
    aln1.clear();
    aln2.clear();
    scores.clear();
    set_core(core);
    filter_results();
    ASSERT_EQ(final_pairs(), scan_filter(core)) << "round " << round;
  }
}

}  // namespace
