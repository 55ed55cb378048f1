// The sequence/function ratio and the normalisation of the pair scores.
#pragma once

#include <cstdint>
#include <vector>

// 1 - (reciprocal best hits of the raw AB) / (sizeA + sizeB): between 0.5 and
// 1, and 1 without any reciprocal best hit. Reads AB, sizeA, sizeB.
double GetSeqFuncRatio();

// What the normalisation met that the user must hear of.
struct NormalisationNotes {
  // The first cell (row order) whose finite score became infinite (tiny
  // self-scores under a huge pair score); -1 when there is none. The
  // normalisation stops there: no later stage can work with such a cell.
  int32_t infinite_a = -1;
  int32_t infinite_b = -1;
  // Proteins with a cross score but no self-score, ascending: their cross
  // scores were divided by MaxScore instead.
  std::vector<int32_t> unscaled_a;
  std::vector<int32_t> unscaled_b;
};

// Rescales every AB cell by the two self-scores (AA and BB) or,
// where one is missing, by MaxScore; prints its progress and every cell that
// stays above 1. Reads AA, BB, MaxScore; rewrites AB.
NormalisationNotes NormalizeDistMatrix();
