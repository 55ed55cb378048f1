// Writing the two result files of the final alignment.
//
// Run state read: aln1, aln2, AB, nodesA, nodesB, A, B.
#pragma once

#include "alignment/conserved_edges.hpp"
#include "common/result_file.hpp"

// One line per final pair: "LABEL_A\tLABEL_B\tSCORE\n", SCORE being AB of the
// pair with six decimals.
void write_aligned_pairs(ResultFile& out);
// The same into the file `name`, put in place at once.
void write_aligned_pairs(const char* name);

// write_conserved_edges of the final pairs aln1, aln2 of networks A and B.
void write_conserved_edges(ResultFile& out);
// The same into the file `name`, put in place at once.
void write_conserved_edges(const char* name);
