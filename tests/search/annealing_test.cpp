// The search: never worse than its start, and the same result for the same
// seed and move budget whatever the threads.
#include <gtest/gtest.h>

#include <cmath>

#include "search/annealing.hpp"
#include "search/start_alignment.hpp"
#include "search_fixture.hpp"

using meridox::search::AlignmentState;
using meridox::search::SearchSettings;

namespace {

// Lists the partner of each protein of A in index order, negative where it has none, so that two
// alignments can be compared with ==.
std::vector<int32_t> partners(const AlignmentState& s) {
  std::vector<int32_t> p;
  for (int32_t a = 0; a < s.network_a().size(); ++a) p.push_back(s.partner_of_a(a));
  return p;
}

}  // namespace

TEST(Annealing, SameSeedAndMovesGiveTheSameAlignmentOnAnyThreads) {
  search_testing::RandomInstance in(40, 50, 0.1, 11);
  const auto objective = meridox::search::make_objective(*in.a, *in.b, *in.scores, 0.5);
  AlignmentState start(*in.a, *in.b, *in.scores);
  meridox::search::add_random(start, 5);
  SearchSettings settings;
  settings.seed = 9;
  settings.chain_moves = 20000;
  settings.chains = 3;
  std::vector<std::vector<int32_t>> results;
  // Three chains run on one thread, on two (which cannot share them evenly) and on one thread
  // each. Every run begins from the same start, so a difference can only come from the threads.
  for (int threads : {1, 2, 3}) {
    settings.threads = threads;
    results.push_back(partners(meridox::search::anneal(start, objective, settings, [](auto&) {})));
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(results[0], results[2]);
  // Another seed must lead elsewhere; otherwise the equalities above would also hold for a search
  // that ignored its seed or handed back its start.
  settings.seed = 10;
  EXPECT_NE(results[0], partners(meridox::search::anneal(start, objective, settings, [](auto&) {})));
}

TEST(Annealing, NeverEndsBelowItsStartAndKeepsThePairCount) {
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    search_testing::RandomInstance in(25, 30, 0.15, seed);
    const auto objective = meridox::search::make_objective(*in.a, *in.b, *in.scores, 1.0);
    AlignmentState start(*in.a, *in.b, *in.scores);
    meridox::search::add_random(start, seed);
    // A short search starts hot, so it can end worse than it began unless the
    // best alignment seen is what it returns.
    SearchSettings settings;
    settings.seed = seed;
    settings.chain_moves = 300;
    const AlignmentState end = meridox::search::anneal(start, objective, settings, [](auto&) {});
    EXPECT_GE(objective.value(end.counts()), objective.value(start.counts()));
    EXPECT_EQ(end.counts().pairs, start.counts().pairs);
    // The value check above trusts the counts stored in the result, so a recount confirms that
    // they belong to the alignment returned with them.
    EXPECT_EQ(end.recount().conserved, end.counts().conserved);
  }
}

TEST(Annealing, PortableExpMatchesTheLibrary) {
  for (double x : {0.0, -1e-12, -0.3, -0.5, -1.0, -2.5, -10.0, -100.0, -700.0}) {
    // The tolerance is relative: near x = -700 the result is about 1e-304, and a fixed 1e-14 would
    // accept even zero there.
    EXPECT_NEAR(meridox::search::portable_exp(x), std::exp(x), 1e-14 * std::exp(x)) << x;
  }
  // The true value, about 1e-435, lies below the smallest double, so exactly zero is expected.
  EXPECT_EQ(meridox::search::portable_exp(-1000.0), 0.0);
}
