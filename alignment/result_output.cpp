#include "alignment/result_output.hpp"

#include <algorithm>
#include <vector>

#include "common/result_file.hpp"
#include "state/run_state.hpp"

namespace {

// Positions of each protein of A in aln1, ascending.
std::vector<IdList> final_positions_in_a() {
  std::vector<IdList> at(sizeA > 0 ? sizeA : 0);
  for (std::size_t k = 0; k < aln1.size(); ++k) {
    if (static_cast<std::size_t>(aln1[k]) >= at.size()) at.resize(aln1[k] + 1);
    at[aln1[k]].push_back(static_cast<int32_t>(k));
  }
  return at;
}

}  // namespace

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
  // The earlier final pairs j < i whose A protein interacts with aln1[i] are
  // found through aln1[i]'s neighbours instead of by testing every pair.
  const std::vector<IdList> at = final_positions_in_a();
  IdList earlier;
  for (std::size_t i = 1; i < aln1.size(); ++i) {
    earlier.clear();
    for (int32_t n : A.neighbours(aln1[i])) {
      if (static_cast<std::size_t>(n) >= at.size()) continue;
      for (int32_t j : at[n]) {
        if (static_cast<std::size_t>(j) >= i) break;
        if (B.IsNeighbour(aln2[i], aln2[j]) >= 0) earlier.push_back(j);
      }
    }
    std::sort(earlier.begin(), earlier.end());
    for (int32_t j : earlier) {
      out.check(std::fprintf(out.stream(), "%s_%s\t%s_%s\n", nodesA->GetLabel(aln1[i]),
                             nodesB->GetLabel(aln2[i]), nodesA->GetLabel(aln1[j]),
                             nodesB->GetLabel(aln2[j])));
    }
  }
}
