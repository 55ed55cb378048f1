// The extension: grows the core through the neighbourhoods of aligned proteins.
//
// Run state read: AB, sizeA, sizeB, A, B. Read and written: mark1, mark2,
// done1, done2, gr1, gr2, core_g1, core_g2, score.
#pragma once

// Aligns candidates iteration by iteration: the free neighbours of aligned
// proteins are paired by an assignment over their neighbourhood similarity and
// pairs scoring strictly above `threshold` are accepted. After the first
// iteration that accepts nothing, one last iteration pairs all free proteins.
void extension(double threshold);

// Marks every protein free (-1), then the proteins of the core aligned (1), and
// counts the aligned proteins of each side in done1/done2.
void init_firstmark();

// Chooses the candidates: the free neighbours of the aligned proteins, in the
// order of the aligned pairs; a side without any falls back to all its free
// proteins unless every protein of that side is aligned.
void get_candidate_for_mapping();
