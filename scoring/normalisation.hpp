// The sequence/function ratio and the normalisation of the pair scores.
#pragma once

#include "scoring/cross_normalisation.hpp"

// 1 - (reciprocal best hits of the raw AB) / (sizeA + sizeB): between 0.5 and
// 1, and 1 without any reciprocal best hit. Reads AB, sizeA, sizeB.
double GetSeqFuncRatio();

// Rescales every AB cell by the two self-scores (AA and BB) or,
// where one is missing, by MaxScore; prints its progress and every cell that
// stays above 1. Reads AA, BB, MaxScore; rewrites AB.
NormalisationNotes NormalizeDistMatrix();
