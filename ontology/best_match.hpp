// The best-match average of two term lists of one namespace: every term of
// each list is matched to its most similar term of the other list, and the
// better of the two directions' mean best matches is the score.
#pragma once

#include <cstddef>

// The best-match average of a first list of n1 terms and a second of n2:
// best_of_first(k) is the best match of the first list's term k among the
// second list (-1 or less when it has no usable comparison), and
// best_of_second(k) that of the second list's term k among the first. The
// first direction is asked for every term, in order, before the second
// direction is, so that a caller may stop the process in the first one.
// Each direction's mean leaves out the bests below 0 and is -1 when none is
// left; second_above_one(mean) is called when the second direction's mean
// is above 1. The result is the second mean when it is strictly greater than
// the first, else the first; 0 when either list is empty.
template <typename BestOfFirst, typename BestOfSecond, typename SecondAboveOne>
double best_match_average(std::size_t n1, BestOfFirst&& best_of_first, std::size_t n2,
                          BestOfSecond&& best_of_second, SecondAboveOne&& second_above_one) {
  if (n1 == 0 || n2 == 0) return 0.0;
  double sum1 = 0.0;
  long count1 = 0;
  for (std::size_t k = 0; k < n1; ++k) {
    const double best = best_of_first(k);
    if (best >= 0) {
      sum1 += best;
      ++count1;
    }
  }
  const double first = count1 >= 1 ? sum1 / count1 : -1.0;
  double sum2 = 0.0;
  long count2 = 0;
  for (std::size_t k = 0; k < n2; ++k) {
    const double best = best_of_second(k);
    if (best >= 0) {
      sum2 += best;
      ++count2;
    }
  }
  double second = -1.0;
  if (count2 >= 1) {
    second = sum2 / count2;
    if (second > 1) second_above_one(second);
  }
  return second > first ? second : first;
}
