/*
 * Both functions work on the shared run state, and the ratio needs AB before normalisation
 * rewrites it.
 */
#include "scoring/normalisation.hpp"

#include <cstdio>

#include "driver/state/run_state.hpp"

double GetSeqFuncRatio() {
  const auto count = static_cast<double>(mutual_best_pairs(AB).size());
  // 30 pairs with sizes 40 and 60 give 1 - 0.3 = 0.7.
  double ratio = count / static_cast<double>(sizeA + sizeB);
  return 1 - ratio;
}

NormalisationNotes NormalizeDistMatrix() {
  std::printf("Start normalizing matrix %lf\n", MaxScore);
  NormalisationNotes notes = normalise_cross_scores(AB, AA, BB, MaxScore, stdout);
  if (notes.stop == NormalisationNotes::Stop::kNone) std::printf("Done normalizing matrix\n");
  return notes;
}
