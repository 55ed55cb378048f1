// Times the functional-similarity merge against the straightforward
// pair-by-pair computation on the same inputs and checks that both give the
// same bits.
//
// Usage (in a directory holding gene_ontology.1_2.obo and
// intact.gene_assocs.txt): merge_compare NET_A NET_B SCORES ANNOTATIONS [ROWS]
// ROWS limits both computations to the first ROWS proteins of network A.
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
  if (!AB.make_dense()) return 1;
  ScoreMatrix scores = AB.dense_rows();
  Ont.read_go_ids(ontology_file);
  Ont.read_relations(ontology_file);
  Ont.add_protein_associations(gene_association_file, allnodes.get_trie());
  std::FILE* annotations = std::fopen(argv[4], "r");
  allnodes.add_gene_associations_isoform(annotations, &Ont);
  std::fclose(annotations);

  const long rows = argc > 5 ? std::min<long>(std::atol(argv[5]), sizeA) : sizeA;
  IdList a_ids(gg1.begin(), gg1.begin() + rows);
  ScoreMatrix reference = Alloc2(rows, sizeB);
  for (long i = 0; i < rows; ++i) std::memcpy(reference[i], scores[i], sizeof(double) * sizeB);

  double start = cpu_seconds();
  merge_function_similarity(Ont, allnodes, a_ids, gg2, theta, scores);
  const double shared = cpu_seconds() - start;

  start = cpu_seconds();
  for (long i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < sizeB; ++j) {
      const double f = Ont.function_similarity(allnodes.get_goids_from_node(a_ids[i]),
                                               allnodes.get_goids_from_node(gg2[j]), 2);
      reference[i][j] = reference[i][j] * theta + (1 - theta) * f;
    }
  }
  const double straightforward = cpu_seconds() - start;

  long differing = 0;
  for (long i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < sizeB; ++j) {
      if (std::memcmp(&reference[i][j], &scores[i][j], sizeof(double)) != 0) ++differing;
    }
  }
  std::fprintf(stderr,
               "merge of %ld x %d pairs (processor time): shared work %.3f s, pair by pair %.3f s, "
               "speed-up %.1fx, cells differing %ld\n",
               rows, sizeB, shared, straightforward, straightforward / shared, differing);
  Free(rows, reference);
  AB.clear();
  return differing == 0 ? 0 : 1;
}
