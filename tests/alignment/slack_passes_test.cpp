#include "alignment/assignment/slack_passes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

// Doubles compared as bits: a zero's sign and a NaN's payload count.
bool same_bits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

std::vector<SlackPassForm> vector_forms() {
  std::vector<SlackPassForm> forms;
  for (SlackPassForm form : {SlackPassForm::kAvx2, SlackPassForm::kAvx512}) {
    if (slack_passes_supported(form)) forms.push_back(form);
  }
  return forms;
}

// Values that ties, rounding and the comparisons' special cases are made of.
double draw(std::mt19937& rng, bool specials) {
  static const double kValues[] = {0.0,  -0.0, 0.25, 0.5, 0.75, 1.0,  0.1,
                                   0.2,  0.3,  -0.25, 1e7, 3e-320, -0.1};
  std::uniform_int_distribution<int> pick(0, specials ? 15 : 12);
  const int k = pick(rng);
  if (k == 13) return std::numeric_limits<double>::infinity();
  if (k == 14) return -std::numeric_limits<double>::infinity();
  if (k == 15) return std::numeric_limits<double>::quiet_NaN();
  return kValues[k];
}

// The columns' state, in a copy per form.
struct State {
  std::vector<double> label, slack;
  std::vector<int32_t> slack_row;
  std::vector<uint8_t> in_tree;
  SlackColumns view() { return {label.data(), slack.data(), slack_row.data(), in_tree.data()}; }
};

// n columns drawn at random (a quarter of them in the tree), and a row's
// scores over them.
State random_columns(std::mt19937& rng, int32_t n, bool specials, std::vector<double>& scores) {
  State state;
  scores.resize(n);
  for (int32_t c = 0; c < n; ++c) {
    state.label.push_back(draw(rng, specials));
    state.slack.push_back(draw(rng, specials));
    state.slack_row.push_back(static_cast<int32_t>(rng() % 5));
    state.in_tree.push_back(rng() % 4 == 0);
    scores[c] = draw(rng, specials);
  }
  return state;
}

void expect_same(const State& want, const State& got) {
  for (size_t c = 0; c < want.slack.size(); ++c) {
    EXPECT_TRUE(same_bits(want.slack[c], got.slack[c])) << "slack of column " << c;
    EXPECT_EQ(want.slack_row[c], got.slack_row[c]) << "slack row of column " << c;
  }
}

// Every vector form gives the plain form's results to the bit: random rows
// and column states with ties, signed zeros, subnormals, infinities and
// NaNs, ranges that start and end anywhere (so every tail length occurs),
// with and without scores; the label update's scans too.
TEST(SlackPasses, VectorFormsAgreeBitForBitWithThePlainForm) {
  const SlackPasses& plain = slack_passes(SlackPassForm::kPlain);
  std::mt19937 rng(31);
  for (SlackPassForm form : vector_forms()) {
    const SlackPasses& passes = slack_passes(form);
    SCOPED_TRACE(passes.name);
    for (int trial = 0; trial < 3000; ++trial) {
      const bool specials = trial % 3 == 0;
      const int32_t n = 1 + static_cast<int32_t>(rng() % 70);
      std::vector<double> scores;
      const State start = random_columns(rng, n, specials, scores);
      const int32_t from = static_cast<int32_t>(rng() % (n + 1));
      const int32_t to = from + static_cast<int32_t>(rng() % (n - from + 1));
      const SlackRow row{7, draw(rng, specials), trial % 4 == 0 ? nullptr : scores.data()};

      using Pass = int32_t (*)(const SlackRow&, const SlackColumns&, int32_t, int32_t, int32_t*);
      const Pass kinds[][2] = {{plain.set_slacks, passes.set_slacks},
                               {plain.lower_slacks, passes.lower_slacks},
                               {plain.find_tight, passes.find_tight}};
      for (const auto& kind : kinds) {
        State want = start, got = start;
        std::vector<int32_t> want_tight(n + SlackPasses::kTightSlack), got_tight = want_tight;
        const int32_t want_count = kind[0](row, want.view(), from, to, want_tight.data());
        const int32_t got_count = kind[1](row, got.view(), from, to, got_tight.data());
        ASSERT_EQ(want_count, got_count) << "trial " << trial;
        want_tight.resize(want_count);
        got_tight.resize(got_count);
        EXPECT_EQ(want_tight, got_tight) << "trial " << trial;
        expect_same(want, got);
      }

      const double bound = trial % 5 == 0 ? 0.25 : 10000000.0;
      State want = start, got = start;
      EXPECT_TRUE(same_bits(plain.least_outside(want.view(), n, bound),
                            passes.least_outside(got.view(), n, bound)))
          << "trial " << trial;
      const double delta = draw(rng, specials);
      plain.lower_outside(want.view(), n, delta);
      passes.lower_outside(got.view(), n, delta);
      expect_same(want, got);
      EXPECT_EQ(plain.next_zero_outside(want.view(), from, n),
                passes.next_zero_outside(got.view(), from, n))
          << "trial " << trial;

      // The lazy scan's step, from a random start, with columns noted or
      // not and the deferred rows' least label at infinity or drawn.
      std::vector<uint8_t> noted(n);
      for (auto& note : noted) note = rng() % 6 == 0;
      const ScanNotes notes{noted.data(), trial % 3 == 1 ? std::numeric_limits<double>::infinity()
                                                          : draw(rng, specials)};
      const double step = draw(rng, specials);
      EXPECT_EQ(plain.lower_to_candidate(want.view(), notes, from, n, step),
                passes.lower_to_candidate(got.view(), notes, from, n, step))
          << "trial " << trial;
      expect_same(want, got);
    }
  }
}

// The screened passes leave every column outside the tree as the plain
// passes leave it and list the same tight columns outside the tree, in
// every form, whatever the bounds let them skip: finite values with ties
// and tight cells, bounds at their tightest (a block's own largest score,
// least label and largest slack) or looser, tree columns at -infinity or
// with any slack. A lowering pass leaves every block's largest slack at
// least the slacks outside the tree.
TEST(SlackPasses, ScreenedPassesChangeWhatThePlainPassesChangeOutsideTheTree) {
  const SlackPasses& plain = slack_passes(SlackPassForm::kPlain);
  constexpr int32_t kBlock = SlackPasses::kScreenBlock;
  std::vector<SlackPassForm> forms = vector_forms();
  forms.push_back(SlackPassForm::kPlain);
  std::mt19937 rng(47);
  for (SlackPassForm form : forms) {
    const SlackPasses& passes = slack_passes(form);
    SCOPED_TRACE(passes.name);
    for (int trial = 0; trial < 3000; ++trial) {
      const int32_t n = 1 + static_cast<int32_t>(rng() % 90);
      const int32_t blocks = (n + kBlock - 1) / kBlock;
      std::vector<double> scores;
      State start = random_columns(rng, n, false, scores);
      for (int32_t c = 0; c < n; ++c) {
        if (start.in_tree[c] && rng() % 2) start.slack[c] = -std::numeric_limits<double>::infinity();
      }
      const double row_label = draw(rng, false);
      // Some cells tight.
      for (int32_t c = 0; c < n; ++c) {
        if (rng() % 8 == 0) scores[c] = row_label + start.label[c];
      }
      const bool loose = trial % 2 == 1;
      std::vector<float> row_max(blocks, -std::numeric_limits<float>::infinity());
      std::vector<double> least_label(blocks, std::numeric_limits<double>::infinity());
      std::vector<double> most_slack(blocks, -std::numeric_limits<double>::infinity());
      for (int32_t c = 0; c < n; ++c) {
        const int32_t b = c / kBlock;
        float up = static_cast<float>(scores[c]);
        if (static_cast<double>(up) < scores[c]) up = std::nextafter(up, 1e30f);
        row_max[b] = std::max(row_max[b], loose ? up + 0.5f : up);
        least_label[b] = std::min(least_label[b], loose ? start.label[c] - 0.5 : start.label[c]);
        if (!start.in_tree[c]) most_slack[b] = std::max(most_slack[b], loose ? start.slack[c] + 0.5 : start.slack[c]);
      }
      const int32_t from = static_cast<int32_t>(rng() % (n + 1));
      const int32_t to = from + static_cast<int32_t>(rng() % (n - from + 1));
      const SlackRow row{7, row_label, scores.data()};

      using Pass = int32_t (*)(const SlackRow&, const SlackColumns&, int32_t, int32_t, int32_t*);
      using Screened = int32_t (*)(const SlackRow&, const SlackColumns&, const ScreenBlocks&, int32_t,
                                   int32_t, int32_t*);
      const std::pair<Pass, Screened> kinds[] = {{plain.lower_slacks, passes.screened_lower},
                                                 {plain.find_tight, passes.screened_tight}};
      for (const auto& [reference, screened] : kinds) {
        State want = start, got = start;
        std::vector<double> bound_slack = most_slack;
        const ScreenBlocks bounds{row_max.data(), least_label.data(), bound_slack.data()};
        std::vector<int32_t> want_tight(n + SlackPasses::kTightSlack), got_tight = want_tight;
        want_tight.resize(reference(row, want.view(), from, to, want_tight.data()));
        got_tight.resize(screened(row, got.view(), bounds, from, to, got_tight.data()));
        std::erase_if(want_tight, [&](int32_t c) { return start.in_tree[c] != 0; });
        std::erase_if(got_tight, [&](int32_t c) { return start.in_tree[c] != 0; });
        EXPECT_EQ(want_tight, got_tight) << "trial " << trial;
        for (int32_t c = 0; c < n; ++c) {
          if (start.in_tree[c]) continue;
          EXPECT_TRUE(same_bits(want.slack[c], got.slack[c])) << "trial " << trial << " column " << c;
          EXPECT_EQ(want.slack_row[c], got.slack_row[c]) << "trial " << trial << " column " << c;
          EXPECT_FALSE(got.slack[c] > bound_slack[c / kBlock]) << "trial " << trial << " column " << c;
        }
      }
    }
  }
}

}  // namespace
