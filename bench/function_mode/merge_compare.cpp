// Times the function mode's table of scores (its term rows, then reading
// every cell by rows, as the alignment reads it) against the straightforward
// pair-by-pair computation on the same inputs, and checks that both give the
// same bits.
//
// Usage (in a directory holding gene_ontology.1_2.obo and
// intact.gene_assocs.txt): merge_compare NET_A NET_B SCORES ANNOTATIONS [ROWS]
// ROWS limits the reading and the pair-by-pair computation to the first ROWS
// proteins of network A.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "driver/state/network_loading.hpp"
#include "driver/state/run_state.hpp"
#include "scoring/function_merge.hpp"
#include "scoring/normalisation.hpp"
#include "scoring/sequence_scores.hpp"

namespace {

// Processor time of this process, in seconds (the machine may be shared, so
// wall-clock time says less).
double cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: merge_compare NET_A NET_B SCORES ANNOTATIONS [ROWS]\n");
    return 2;
  }
  // The stages print their progress; keep only this program's own lines.
  std::FILE* progress = std::freopen("/dev/null", "w", stdout);
  if (progress == nullptr) return 1;
  load_networks({argv[1]}, {argv[2]});
  register_all_proteins();
  ReadBlast(argv[3]);
  theta = GetSeqFuncRatio();
  NormalizeDistMatrix();
  Ont.read_go_ids(ontology_file);
  Ont.read_relations(ontology_file);
  Ont.add_protein_associations(gene_association_file, allnodes.get_trie());
  std::FILE* annotations = std::fopen(argv[4], "r");
  allnodes.add_gene_associations_isoform(annotations, &Ont);
  std::fclose(annotations);

  const long rows = argc > 5 ? std::min<long>(std::atol(argv[5]), sizeA) : sizeA;
  ScoreMatrix reference = Alloc2(rows, sizeB);
  for (long i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < sizeB; ++j) reference[i][j] = AB.at(static_cast<int32_t>(i), j);
  }

  double start = cpu_seconds();
  AddFuncSim();
  const double made = cpu_seconds() - start;
  start = cpu_seconds();
  std::vector<int32_t> all(static_cast<std::size_t>(sizeB));
  for (int32_t j = 0; j < sizeB; ++j) all[j] = j;
  ScoreMatrix read = Alloc2(rows, sizeB);
  {
    PairScores::RowReader reader(AB);
    for (long i = 0; i < rows; ++i) reader.read(static_cast<int32_t>(i), all.data(), all.size(), read[i]);
  }
  const double reading = cpu_seconds() - start;

  start = cpu_seconds();
  for (long i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < sizeB; ++j) {
      const double f = Ont.function_similarity(allnodes.get_goids_from_node(gg1[i]),
                                               allnodes.get_goids_from_node(gg2[j]), 2);
      reference[i][j] = reference[i][j] * theta + (1 - theta) * f;
    }
  }
  const double straightforward = cpu_seconds() - start;

  long differing = 0;
  for (long i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < sizeB; ++j) {
      const double one = AB.at(static_cast<int32_t>(i), j);
      if (std::memcmp(&reference[i][j], &read[i][j], sizeof one) != 0 ||
          std::memcmp(&reference[i][j], &one, sizeof one) != 0)
        ++differing;
    }
  }
  std::fprintf(stderr,
               "%ld x %d pairs (processor time): term rows %.3f s, reading every cell by rows "
               "%.3f s (%.1f ns a cell), pair by pair %.3f s, cells differing %ld\n",
               rows, sizeB, made, reading, reading * 1e9 / (static_cast<double>(rows) * sizeB),
               straightforward, differing);
  Free(rows, reference);
  Free(rows, read);
  AB.clear();
  return differing == 0 ? 0 : 1;
}
