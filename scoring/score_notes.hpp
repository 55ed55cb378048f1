// Telling the user what the normalisation of the pair scores met.
#pragma once

#include "scoring/normalisation.hpp"

// Ends the run when a pair score normalised to infinity, naming the line of
// the score file `score_path` that gave it; warns on standard error about
// proteins whose cross scores had no self-score to be normalised by.
// Reads AA, BB, AB (the raw score of an infinite cell), nodesA, nodesB.
void report_normalisation(const char* score_path, const NormalisationNotes& notes);
