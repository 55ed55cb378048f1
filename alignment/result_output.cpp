/*
 * Prints the final pairs and passes them with both networks to the conserved-edge writer. The
 * overloads taking a name open a ResultFile, fill it through the stream overload and commit last,
 * which puts it in place.
 */
#include "alignment/result_output.hpp"

#include <cstdio>

#include "common/result_file.hpp"
#include "driver/state/run_state.hpp"

void write_aligned_pairs(const char* name) {
  ResultFile out(name);
  write_aligned_pairs(out);
  out.commit();
}

void write_conserved_edges(const char* name) {
  ResultFile out(name);
  write_conserved_edges(out);
  out.commit();
}

void write_aligned_pairs(ResultFile& out) {
  for (std::size_t k = 0; k < aln1.size(); ++k) {
    out.check(std::fprintf(out.stream(), "%s\t%s\t%lf\n", nodesA->GetLabel(aln1[k]),
                           nodesB->GetLabel(aln2[k]), AB.at(aln1[k], aln2[k])));
  }
}

void write_conserved_edges(ResultFile& out) {
  write_conserved_edges(out, AlignedNetworks{A, B, *nodesA, *nodesB, aln1, aln2});
}
