/*
 * Trims the core to its better pairs with a cut-off taken from the scores themselves. core_g1,
 * core_g2 and score are parallel lists and are compacted together, so one index keeps meaning one
 * pair.
 */
#include "alignment/core_filter.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "driver/state/run_state.hpp"

namespace {

// Scores below this make the percentile threshold meaningless; the mean is used instead.
constexpr double kLowestThreshold = 0.0001;

}  // namespace

int32_t percentile_index(std::size_t n, double fraction) {
  // For n = 20 and 0.85, a wider long double keeps the product just under 17, giving 16; a double
  // product would round to 17.
  long double product = static_cast<long double>(n) * static_cast<long double>(fraction);
  return static_cast<int32_t>(product);
}

void filter_core() {
  const auto n = static_cast<int32_t>(score.size());
  if (n == 0) return;
  double sum = 0.0;
  for (double s : score) sum += s;
  const double mean = sum / n;

  std::vector<double> sorted = score;
  std::sort(sorted.begin(), sorted.end());
  // A fraction of 1 would give n, one past the end.
  const int32_t k = std::min(percentile_index(sorted.size(), percentile), n - 1);
  const double q = sorted[k];
  std::printf("%f %f %d %d\n", q, mean, k, n);

  const double threshold = q < kLowestThreshold ? mean : q;
  std::printf("score threshold  %f\n", threshold);

  std::size_t kept = 0;
  for (std::size_t i = 0; i < score.size(); ++i) {
    if (score[i] >= threshold) {
      core_g1[kept] = core_g1[i];
      core_g2[kept] = core_g2[i];
      score[kept] = score[i];
      ++kept;
    }
  }
  core_g1.resize(kept);
  core_g2.resize(kept);
  score.resize(kept);
  std::printf("Done filtering %d\n", static_cast<int32_t>(kept));
}
