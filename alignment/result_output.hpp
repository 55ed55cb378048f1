// Writing the two result files of the final alignment.
//
// Run state read: aln1, aln2, AB, nodesA, nodesB, A, B.
#pragma once

#include "common/result_file.hpp"

// One line per final pair: "LABEL_A\tLABEL_B\tSCORE\n", SCORE being AB of the
// pair with six decimals.
void write_aligned_pairs(ResultFile& out);
// The same into the file `name`, put in place at once.
void write_aligned_pairs(const char* name);

// One line "A_i_B_i\tA_j_B_j\n" (labels joined by '_') for every two final
// pairs j < i whose A proteins interact in A and whose B proteins interact in
// B; lines ordered by i, then j.
void write_conserved_edges(ResultFile& out);
// The same into the file `name`, put in place at once.
void write_conserved_edges(const char* name);
