#include "driver/pipeline.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "alignment/communities_files.hpp"
#include "alignment/mapping.hpp"
#include "alignment/result_filter.hpp"
#include "alignment/result_output.hpp"
#include "common/diagnostics.hpp"
#include "driver/command_line.hpp"
#include "state/network_loading.hpp"
#include "state/run_state.hpp"
#include "common/stage_clock.hpp"
#include "scoring/function_merge.hpp"
#include "scoring/normalisation.hpp"
#include "scoring/sequence_scores.hpp"

namespace {

// Prints a network's counts (counting prints its own "in here" first).
void report_network(CGraph& graph, const char* path) {
  int32_t edges = graph.get_num_edges();
  std::printf("Finish reading graph %s   %d proteins  %d interactions \n", path,
              graph.get_num_nodes(), edges);
}

}  // namespace

int run_meridox(int argc, char** argv) {
  int status = handle_command_line(argc, argv);
  if (status >= 0) return status;
  check_inputs_readable(argc, argv);
  StageClock clock;

  const int mode = argc <= 4 ? 1 : 2;
  if (mode == 1) {
    std::printf("MERIDOX alignment using protein sequence similarity \n");
  } else {
    std::printf("MERIDOX alignment using protein sequence and function similarity \n");
  }

  load_networks(argv[1], argv[2]);
  std::printf("option = %d\n", 1);
  report_network(A, argv[1]);
  report_network(B, argv[2]);
  clock.mark("networks");

  make_communities_files1(argv[1], argv[2]);
  clock.mark("communities");

  register_all_proteins();

  // The cross-network scores start as a sparse table that grows with the
  // scores read; only the function mode, which fills every cell, makes it
  // dense (below).
  std::printf("Finish allocating space for  similarity matrix \n");
  clock.mark("allocation");

  ReadBlast(argv[3]);
  clock.mark("scores");
  if (MaxScore <= 0 && sizeA > 0 && sizeB > 0) {
    meridox::fail(std::string(argv[3]) +
                  ": no positive score for any protein of the two networks; the scores "
                  "cannot be normalised");
  }
  std::printf("Finish reading blast score. Calculating sequence/function ratio ...\n");
  theta = GetSeqFuncRatio();
  std::printf("Ratio = %f\n Normalizing similarity matrix \n", theta);
  NormalizeDistMatrix();
  clock.mark("normalisation");

  if (mode == 2) {
    Ont.read_go_ids(ontology_file);
    Ont.read_relations(ontology_file);
    std::printf("Finish reading ontology\n");
    clock.mark("ontology");
    Ont.add_protein_associations(gene_association_file, allnodes.get_trie());
    std::FILE* annotations = std::fopen(argv[4], "r");
    if (annotations == nullptr) {
      meridox::fail_to_open(argv[4], std::strerror(errno));
    }
    allnodes.add_gene_associations_isoform(annotations, &Ont);
    std::fclose(annotations);
    std::printf("Finish adding protein annociations\n");
    clock.mark("annotations");
    if (!AB.make_dense()) {
      std::fflush(stdout);
      meridox::warn("not enough memory for the score matrix of " + std::to_string(sizeA) +
                    " x " + std::to_string(sizeB) + " proteins");
      return 1;
    }
    AddFuncSim();
    clock.mark("function merge");
  }

  mapping(&clock);
  filter_results();
  clock.mark("result filter");
  write_aligned_pairs("net1_net2.meridox.nodes_algn.txt");
  write_conserved_edges("net1_net2.meridox.edges_algn.txt");
  clock.mark("result files");

  AB.clear();
  return 0;
}
