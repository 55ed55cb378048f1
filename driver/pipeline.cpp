/*
 * Runs one alignment from command line to result files, in a fixed order of stages. The stages
 * pass their data through shared run state: the graphs A and B, the registries nodesA and nodesB,
 * the self-scores AA and BB and the score table AB. Reading fills AB with raw scores,
 * normalisation rescales them, the function mode then blends in the annotations, and mapping comes
 * after that. Checks sit between the stages because they need the figures as the stage before left
 * them. A check that refuses ends the run there, before the result files are written.
 */
#include "driver/pipeline.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "alignment/communities_files.hpp"
#include "alignment/label_step_check.hpp"
#include "alignment/mapping.hpp"
#include "alignment/result_filter.hpp"
#include "alignment/result_output.hpp"
#include "alignment/working_files.hpp"
#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "driver/command_line.hpp"
#include "driver/coverage.hpp"
#include "driver/finder_location.hpp"
#include "driver/label_step_refusal.hpp"
#include "driver/input_checks.hpp"
#include "driver/read_once_inputs.hpp"
#include "driver/working_folder.hpp"
#include "driver/state/network_loading.hpp"
#include "driver/state/run_state.hpp"
#include "network/header_line.hpp"
#include "common/stage_clock.hpp"
#include "scoring/function_merge.hpp"
#include "scoring/normalisation.hpp"
#include "scoring/score_notes.hpp"
#include "scoring/sequence_scores.hpp"

namespace {

// The copies of networks that can be read only once (kept in the working
// folder while the finder runs).
constexpr char kNetworkCopyA[] = "CFinder_net1.network.txt";
constexpr char kNetworkCopyB[] = "CFinder_net2.network.txt";

// Prints a network's counts (counting prints its own "in here" first) and
// notes them for the coverage report.
void report_network(CGraph& graph, const char* path, const char* side, CoverageReport& report) {
  int32_t edges = graph.get_num_edges();
  std::printf("Finish reading graph %s   %d proteins  %d interactions \n", path,
              graph.get_num_nodes(), edges);
  note_network(report, side, path, graph.get_num_nodes(), edges);
}

// Whether protein `a` of A (or, with `a` -1, protein `b` of B) has a
// positive raw cross score.
bool has_cross_score(int32_t a, int32_t b) {
  bool found = false;
  // With a at -1 the loop covers every row, else row a alone; b at -1 accepts any column. So
  // has_cross_score(4, -1) reads row 4, while has_cross_score(-1, 7) looks for column 7 row by row
  // until one matches. The search stops between rows, not inside one.
  for (int32_t i = a < 0 ? 0 : a; i < (a < 0 ? AB.rows() : a + 1) && !found; ++i) {
    AB.for_each_cell(i, [&](int32_t j, double v) {
      found = found || (v > 0 && (b < 0 || j == b));
    });
  }
  return found;
}

// Progress lines go to standard output; -q sends them nowhere.
void silence_progress() {
  // The stream is redirected rather than closed, so later printf calls stay valid.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) {
    meridox::fail(std::string("cannot open /dev/null: ") + std::strerror(errno));
  }
}

}  // namespace

int run_meridox(int argc, char** argv) {
  RunOptions options;
  int status = handle_command_line(argc, argv, options);
  // A status of 0 or more means the command line has settled the run already; a negative one lets
  // it go on.
  if (status >= 0) return status;
  // Noted before anchor_paths gets the options, so that the flags tell what the command line gave.
  const bool ontology_named = !options.ontology.empty();
  const bool associations_named = !options.associations.empty();
  anchor_paths(options);
  check_inputs_readable(options, ontology_named, associations_named);
  CoverageReport report(options.report, options.report_file);
  enter_working_folder(options.workdir);
  CommunitiesRun communities;
  // Chosen only after entering the working folder, since the default finder is a path relative to
  // it.
  communities.finder = choose_finder(options);
  communities.recompute = options.recompute;
  // Both pointers borrow text held in options.files, so those strings must stay unchanged until
  // the run ends.
  const char* pathA = options.files[0].c_str();
  const char* pathB = options.files[1].c_str();
  // A network that can be read only once and for which the finder will run
  // is read from a copy that the finder reads too.
  InputCopy copy_a, copy_b;
  // A regular file can be opened again by the finder, so it needs no copy and its finder input
  // stays empty.
  if (!meridox::is_regular_file(pathA) && (options.recompute || communities_file_missing(1))) {
    copy_a.make(pathA, kNetworkCopyA);
    communities.finder_input_a = copy_a.name();
  }
  if (!meridox::is_regular_file(pathB) && (options.recompute || communities_file_missing(2))) {
    copy_b.make(pathB, kNetworkCopyB);
    communities.finder_input_b = copy_b.name();
  }
  if (options.quiet) silence_progress();
  StageClock clock;

  const char* scores_path = options.files[2].c_str();
  const int mode = options.function_mode() ? 2 : 1;
  if (mode == 1) {
    std::printf("MERIDOX alignment using protein sequence similarity \n");
  } else {
    std::printf("MERIDOX alignment using protein sequence and function similarity \n");
  }

  load_networks({pathA, communities.finder_input_a}, {pathB, communities.finder_input_b});
  std::printf("option = %d\n", 1);
  report_network(A, pathA, "A", report);
  report_network(B, pathB, "B", report);
  clock.mark("networks");

  const CommunitiesOutcome found = make_communities_files1(pathA, pathB, communities);
  copy_a.remove();
  copy_b.remove();
  if (found.none_found_a) {
    report.add("communities: the finder found none in network A " + options.files[0]);
  }
  if (found.none_found_b) {
    report.add("communities: the finder found none in network B " + options.files[1]);
  }
  clock.mark("communities");

  register_all_proteins();

  // The cross-network scores are a sparse table that grows with the scores
  // read; the function mode blends the functional similarity into it, each
  // cell computed when read (AddFuncSim).
  std::printf("Finish allocating space for  similarity matrix \n");
  clock.mark("allocation");

  ReadBlast(scores_path);
  clock.mark("scores");
  // Must come before NormalizeDistMatrix, since this check and the header-line tests below read
  // raw scores.
  check_score_coverage({scores_path, *nodesA, *nodesB, AA, BB, AB}, report);
  // The self-score is tested first, which spares the table scan for proteins that have one.
  warn_header_line(A, pathA, [](int32_t a) { return AA[a] > 0 || has_cross_score(a, -1); });
  warn_header_line(B, pathB, [](int32_t b) { return BB[b] > 0 || has_cross_score(-1, b); });
  std::printf("Finish reading blast score. Calculating sequence/function ratio ...\n");
  theta = GetSeqFuncRatio();
  std::printf("Ratio = %f\n Normalizing similarity matrix \n", theta);
  report_normalisation(scores_path, NormalizeDistMatrix());
  clock.mark("normalisation");
  // In mode 2 the checks of the function files still take the report, so writing waits until they
  // are done.
  if (mode == 1) report.write();

  if (mode == 2) {
    const FunctionFiles files{options.ontology_path(), ontology_named,
                              options.associations_path(), associations_named, options.files[3]};
    const std::string& ontology = files.ontology;
    read_ontology(Ont, ontology);
    check_ontology(files, Ont, report);
    std::printf("Finish reading ontology\n");
    clock.mark("ontology");
    Ont.add_protein_associations(files.associations.c_str(), allnodes.get_trie());
    check_associations(files, *nodesA, *nodesB, Ont, report);
    const std::string& annotations_path = options.files[3];
    meridox::TextInput annotations;
    if (!annotations.open(annotations_path)) {
      meridox::fail_to_open(annotations_path, annotations.error());
    }
    allnodes.add_gene_associations_isoform(annotations, &Ont);
    std::printf("Finish adding protein annociations\n");
    check_annotations(files, {allnodes, gg1, gg2, *nodesA, *nodesB, Ont}, report);
    report.write();
    clock.mark("annotations");
    // Works on normalised scores and on the annotations just read, so it must follow both stages.
    AddFuncSim();
    clock.mark("function merge");
  }

  try {
    mapping(&clock);
  } catch (const CellBeyondLabelStep& beyond) {
    // The report has been written in both modes by now, so this refusal need not write it.
    refuse_beyond_label_step(scores_path, beyond.cell);
  }
  filter_results();
  clock.mark("result filter");
  {
    // Both files are filled before the joint commit, and the block ends their lifetime before the
    // clock marks the stage.
    ResultFile nodes(meridox::kAlignedPairsFile);
    ResultFile edges(meridox::kConservedEdgesFile);
    write_aligned_pairs(nodes);
    write_conserved_edges(edges);
    ResultFile::commit_together({&nodes, &edges});
  }
  clock.mark("result files");

  AB.clear();
  return 0;
}
