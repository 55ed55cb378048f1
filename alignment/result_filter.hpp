// Settling proteins aligned twice into the final alignment.
//
// Run state read: core_g1, core_g2, score. Written: aln1, aln2, scores.
#pragma once

// Goes through the aligned pairs in order. Each pair is compared with the first
// final entry that holds its protein of A or its protein of B (the same pair,
// the A protein taken, or the B protein taken): a higher score replaces that
// entry's score and partner; without such an entry the pair is appended. Only
// that first entry is examined, so a protein can still stand twice.
void filter_results();
