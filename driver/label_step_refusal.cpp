/*
 * Builds the message that ends a run whose scores exceed the label step of the assignment solver.
 * refuse_beyond_label_step joins the cell it was given with the largest entry of the shared table
 * AB, found by a full scan. It then looks up that pair's names and self-scores through nodesA,
 * nodesB, AA and BB.
 */
#include "driver/label_step_refusal.hpp"

#include <cstdio>
#include <string>

#include "alignment/assignment/assignment.hpp"
#include "common/diagnostics.hpp"
#include "driver/state/run_state.hpp"

namespace {

std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

// The label update's cap, written out.
std::string cap() {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", assignment::kMaxDelta);
  return text;
}

struct LargestPair {
  int32_t a = -1;
  int32_t b = -1;
  double score = 0.0;
};

// The first pair with the largest score of AB.
LargestPair largest_pair() {
  LargestPair best;
  for (int32_t a = 0; a < AB.rows(); ++a) {
    AB.for_each_cell(a, [&](int32_t b, double v) {
      // The first cell is taken whatever its score, and the strict comparison keeps the earlier of
      // equals: 5, 9, 9 yields the first 9.
      if (best.a < 0 || v > best.score) best = {a, b, v};
    });
  }
  return best;
}

}  // namespace

void refuse_beyond_label_step(const char* scores_path, double cell) {
  std::fflush(stdout);
  std::string message = std::string(scores_path) + ": an assignment would hold a score of " +
                        number(cell) + ", above the " + cap() +
                        " the solver's labels move by at a time, and would not end";
  const LargestPair pair = largest_pair();
  // An empty AB leaves a at -1, and the clause about the pair is left out.
  if (pair.a >= 0) {
    message += "; the largest pair score is " + std::string(nodesA->GetLabel(pair.a)) + " " +
               nodesB->GetLabel(pair.b) + ": " + number(pair.score) +
               " after normalisation, self-scores " + number(AA[pair.a]) + " and " +
               number(BB[pair.b]);
  }
  message +=
      ". Is the score column an E-value (take the bit score), or are the self-scores far below "
      "the cross scores?";
  meridox::fail(message);
}
