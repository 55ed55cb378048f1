#include "eval/eval_command_line.hpp"

#include <cstdio>

#include "common/diagnostics.hpp"
#include "common/option_table.hpp"
#include "eval/go_annotations.hpp"
#include "network/label_pairs.hpp"
#include "eval/pictures.hpp"
#include "eval/quality_measures.hpp"
#include "eval/report.hpp"
#include "network/header_line.hpp"
#include "network/interaction_network.hpp"

namespace meridox::eval {

std::string eval_usage() {
  return
      "usage: meridox-eval NETWORK_A NETWORK_B ALIGNED_PAIRS [--truth FILE] [--go ANNOTATIONS]\n"
      "                    [--json] [--graphml FILE] [--svg FILE]\n"
      "       meridox-eval --classes CLASSES --groups GROUPS [--json]\n"
      "\n"
      "Measures the quality of an alignment of two protein-protein interaction\n"
      "networks.\n"
      "\n"
      "  NETWORK_A, NETWORK_B  the networks that were aligned: two names a line\n"
      "  ALIGNED_PAIRS         aligned pairs as meridox writes them: label of A,\n"
      "                        label of B, score (the score is not used)\n"
      "  --truth FILE          true pairs (label of A, label of B); adds node\n"
      "                        correctness (true aligned pairs / proteins of the\n"
      "                        smaller network), the recall of the true pairs and\n"
      "                        the share of aligned pairs that are true\n"
      "  --go ANNOTATIONS      protein-to-GO annotation file, as meridox's fourth\n"
      "                        argument; adds the share of pairs sharing a GO term\n"
      "                        and the mean Jaccard overlap of their GO terms\n"
      "  --json                print the figures as JSON instead of a table\n"
      "  --graphml FILE        also write the aligned network as GraphML: the aligned\n"
      "                        pairs, the conserved interactions and those that\n"
      "                        either network alone has between aligned proteins\n"
      "  --svg FILE            also draw the largest conserved connected subgraph as\n"
      "                        SVG (needs Graphviz's sfdp on PATH)\n"
      "  --classes CLASSES     measure protein classes across species (as\n"
      "                        meridox-multi writes them: SPECIES:name tokens a\n"
      "                        line) instead of an alignment of two networks\n"
      "  --groups GROUPS       with --classes: SPECIES:name and its true group a\n"
      "                        line; gives specificity, correct nodes, mean\n"
      "                        normalised entropy, coverage, the classes spanning\n"
      "                        every species and the node correctness of the\n"
      "                        pairs the classes imply for every two species\n"
      "  -h, --help            show this help and exit\n"
      "  --version             show the version and exit\n"
      "\n"
      "Exit status: 0 success, 1 unreadable or inconsistent input, 2 bad command line.\n";
}

ScannedArgs parse_eval_args(const std::vector<std::string>& args, EvalOptions& options) {
  const std::vector<Option<EvalOptions>> table = {
      text("truth", 0, &EvalOptions::truth),
      text("go", 0, &EvalOptions::annotations),
      flag("json", 0, &EvalOptions::json),
      text("graphml", 0, &EvalOptions::graphml),
      text("svg", 0, &EvalOptions::svg),
      text("classes", 0, &EvalOptions::classes),
      text("groups", 0, &EvalOptions::groups),
  };
  ScannedArgs scanned = read_args(args, table, options);
  const std::vector<std::string>& files = scanned.positionals;
  if (scanned.error.empty() && (!options.classes.empty() || !options.groups.empty())) {
    if (options.classes.empty() || options.groups.empty()) {
      scanned.error = "--classes and --groups go together";
    } else if (!files.empty()) {
      scanned.error = "--classes takes no network or pairs files";
    }
    return scanned;
  }
  if (scanned.error.empty()) {
    scanned.error = file_count_error(files, 3, 3, "NETWORK_A NETWORK_B ALIGNED_PAIRS");
  }
  if (scanned.error.empty()) {
    options.network_a = files[0];
    options.network_b = files[1];
    options.aligned = files[2];
  }
  return scanned;
}

namespace {

// Reads a pairs file and warns about what it let pass; ends the run on an error.
PairFileResult read_pairs_or_fail(const std::string& path, CGraph& a, CGraph& b,
                                  OutsidePairs outside, const char* kind) {
  PairFileResult r = read_label_pairs(path, *a.get_cnodes(), *b.get_cnodes(), outside);
  if (!r.error.empty()) fail(r.error);
  warn_about_pairs(path, r, kind);
  return r;
}

// meridox-eval --classes: the class measures against the groups file.
int run_class_eval(const EvalOptions& o) {
  const ClassFilesResult read = read_class_files(o.classes, o.groups);
  if (!read.error.empty()) fail(read.error);
  const ClassMeasures m = measure_classes(read.input);
  const std::string text = o.json ? format_class_json(m, read.input.species_names)
                                  : format_class_table(m, read.input.species_names);
  std::fputs(text.c_str(), stdout);
  return 0;
}

}  // namespace

int run_eval(int argc, char** argv) {
  set_program_name("meridox-eval");
  EvalOptions options;
  const ScannedArgs scanned =
      parse_eval_args(std::vector<std::string>(argv + 1, argv + argc), options);
  const int status = answer_command_line(scanned.request, scanned.error, eval_usage);
  if (status >= 0) return status;
  if (!options.classes.empty()) return run_class_eval(options);
  CGraph a, b;
  a.Read(options.network_a.c_str(), 1);
  b.Read(options.network_b.c_str(), 1);
  warn_header_line(a, options.network_a, nullptr);
  warn_header_line(b, options.network_b, nullptr);
  const PairFileResult aligned =
      read_pairs_or_fail(options.aligned, a, b, OutsidePairs::kRefuse, "aligned pairs");
  const std::vector<IdPair>& pairs = aligned.pairs;

  Evaluation e;
  if (!options.truth.empty()) {
    // Truth files (ortholog lists) cover whole proteomes: pairs outside the
    // networks are left out with a warning.
    const PairFileResult truth =
        read_pairs_or_fail(options.truth, a, b, OutsidePairs::kSkip, "true pairs");
    e.truth = measure_truth(pairs, truth.pairs, a.get_num_nodes(), b.get_num_nodes());
  }
  if (!options.annotations.empty()) {
    GoAnnotations go = read_go_annotations(options.annotations, *a.get_cnodes(), *b.get_cnodes());
    if (!go.error.empty()) fail(go.error);
    e.go = measure_go(pairs, go);
  }
  e.alignment = measure_alignment(a, b, pairs);
  write_pictures(options.graphml, options.svg, a, b, aligned);
  const std::string report = options.json ? format_json(e) : format_table(e);
  std::fputs(report.c_str(), stdout);
  return 0;
}

}  // namespace meridox::eval
