#include "eval/eval_command_line.hpp"

#include <cstdio>

#include "common/diagnostics.hpp"
#include "eval/go_annotations.hpp"
#include "network/label_pairs.hpp"
#include "eval/pictures.hpp"
#include "eval/quality_measures.hpp"
#include "eval/report.hpp"
#include "network/interaction_network.hpp"

namespace meridox::eval {

std::string eval_usage() {
  return
      "usage: meridox-eval NETWORK_A NETWORK_B ALIGNED_PAIRS [--truth FILE] [--go ANNOTATIONS]\n"
      "                    [--json] [--graphml FILE] [--svg FILE]\n"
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
      "  -h, --help            show this help and exit\n"
      "\n"
      "Exit status: 0 success, 1 unreadable or inconsistent input, 2 bad command line.\n";
}

std::optional<EvalOptions> parse_eval_args(const std::vector<std::string>& args,
                                           std::string& error) {
  EvalOptions o;
  std::vector<std::string> files;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "-h" || arg == "--help") {
      o.help = true;
      return o;
    }
    if (arg == "--json") {
      o.json = true;
    } else if (arg == "--truth" || arg == "--go" || arg == "--graphml" || arg == "--svg") {
      if (k + 1 == args.size()) {
        error = "option " + arg + " needs a file";
        return std::nullopt;
      }
      std::string& target = arg == "--truth" ? o.truth
                            : arg == "--go"  ? o.annotations
                            : arg == "--svg" ? o.svg
                                             : o.graphml;
      target = args[++k];
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return std::nullopt;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() != 3) {
    error = "expected three files (NETWORK_A NETWORK_B ALIGNED_PAIRS), got " +
            std::to_string(files.size());
    return std::nullopt;
  }
  o.network_a = files[0];
  o.network_b = files[1];
  o.aligned = files[2];
  return o;
}

namespace {

PairFileResult read_pairs_or_fail(const std::string& path, CGraph& a, CGraph& b) {
  PairFileResult r = read_label_pairs(path, *a.get_cnodes(), *b.get_cnodes());
  if (!r.error.empty()) fail(r.error);
  return r;
}

}  // namespace

int run_eval(int argc, char** argv) {
  set_program_name("meridox-eval");
  std::string error;
  std::optional<EvalOptions> o =
      parse_eval_args(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!o) {
    warn(error);
    std::fputs(eval_usage().c_str(), stderr);
    return 2;
  }
  if (o->help) {
    std::fputs(eval_usage().c_str(), stdout);
    return 0;
  }
  CGraph a, b;
  a.Read(o->network_a.c_str(), 1);
  b.Read(o->network_b.c_str(), 1);
  const PairFileResult aligned = read_pairs_or_fail(o->aligned, a, b);
  const std::vector<IdPair>& pairs = aligned.pairs;

  Evaluation e;
  if (!o->truth.empty()) {
    e.truth = measure_truth(pairs, read_pairs_or_fail(o->truth, a, b).pairs, a.get_num_nodes(),
                            b.get_num_nodes());
  }
  if (!o->annotations.empty()) {
    GoAnnotations go = read_go_annotations(o->annotations, *a.get_cnodes(), *b.get_cnodes());
    if (!go.error.empty()) fail(go.error);
    e.go = measure_go(pairs, go);
  }
  e.alignment = measure_alignment(a, b, pairs);
  write_pictures(o->graphml, o->svg, a, b, aligned);
  const std::string text = o->json ? format_json(e) : format_table(e);
  std::fputs(text.c_str(), stdout);
  return 0;
}

}  // namespace meridox::eval
