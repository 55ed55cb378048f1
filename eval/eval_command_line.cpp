/*
 * Turns a command line into one of two runs: measuring protein classes against known groups, or
 * measuring an alignment of two networks. The arguments are first parsed into one options struct
 * and checked against each other, so a bad combination ends the run before a network is read. The
 * alignment run then loads both networks, resolves the other inputs against their protein
 * numbering and fills one evaluation step by step. Pictures and the report page are written from
 * that data, and the figures go to standard output last. Reading errors end the run through
 * fail(), so later steps can rely on what was read.
 */
#include "eval/eval_command_line.hpp"

#include <cstdio>
#include <unordered_set>

#include "common/diagnostics.hpp"
#include "common/result_file.hpp"
#include "common/option_table.hpp"
#include "eval/go_annotations.hpp"
#include "eval/html_report.hpp"
#include "network/label_pairs.hpp"
#include "eval/pictures.hpp"
#include "eval/quality_measures.hpp"
#include "eval/report.hpp"
#include "network/header_line.hpp"
#include "network/interaction_network.hpp"
#include "report/display_names.hpp"
#include "report/html_page.hpp"

namespace meridox::eval {

std::string eval_usage() {
  return
      "usage: meridox-eval NETWORK_A NETWORK_B ALIGNED_PAIRS [--truth FILE] [--go ANNOTATIONS]\n"
      "                    [--json] [--graphml FILE] [--svg FILE]\n"
      "                    [--html FILE [--labels FILE]]\n"
      "       meridox-eval --classes CLASSES --groups GROUPS [--json]\n"
      "\n"
      "Measures the quality of an alignment of two protein-protein interaction\n"
      "networks.\n"
      "\n"
      "  NETWORK_A, NETWORK_B  the networks that were aligned: two names a line\n"
      "                        (any one input file may be -, standard input)\n"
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
      "  --html FILE           also write a report page: the figures, plots, the\n"
      "                        conserved network to explore and the aligned pairs,\n"
      "                        in one file that opens offline (needs the browser\n"
      "                        libraries of `make report-libs`)\n"
      "  --labels FILE         with --html: names to show for the proteins, an\n"
      "                        accession and its name a line, or UniProt's\n"
      "                        idmapping file (its Gene_Name lines)\n"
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

// Option values land straight in `options` through the member pointers of the table, while the
// positionals stay in the result until their number is checked. Each check runs only while no
// error is set, so the first problem found is the one reported: `--labels F` without --html is
// refused before the positionals are counted.
ScannedArgs parse_eval_args(const std::vector<std::string>& args, EvalOptions& options) {
  const std::vector<Option<EvalOptions>> table = {
      text("truth", 0, &EvalOptions::truth),
      text("go", 0, &EvalOptions::annotations),
      flag("json", 0, &EvalOptions::json),
      text("graphml", 0, &EvalOptions::graphml),
      text("svg", 0, &EvalOptions::svg),
      text("html", 0, &EvalOptions::html),
      text("labels", 0, &EvalOptions::labels),
      text("classes", 0, &EvalOptions::classes),
      text("groups", 0, &EvalOptions::groups),
  };
  ScannedArgs scanned = read_args(args, table, options);
  const std::vector<std::string>& files = scanned.positionals;
  if (scanned.error.empty()) {
    // Positionals and option files go into one list because standard input can serve one input
    // only, whichever way it is named. Output paths are not inputs and stay out. The check sees
    // the paths as typed, before the loop below passes them through input_path.
    std::vector<std::string> inputs = files;
    inputs.insert(inputs.end(), {options.truth, options.annotations, options.classes, options.groups, options.labels});
    scanned.error = standard_input_error(inputs);
  }
  for (std::string* path : {&options.truth, &options.annotations, &options.classes, &options.groups, &options.labels}) {
    *path = input_path(*path);
  }
  if (scanned.error.empty() && !options.labels.empty() && options.html.empty()) {
    scanned.error = "--labels goes with --html";
  }
  // Either option alone selects the class run, so giving just one of them is an error and does not
  // fall back to an alignment run. The branch returns by itself: the count of three positionals
  // below does not apply to it, and network_a, network_b and aligned stay empty.
  if (scanned.error.empty() && (!options.classes.empty() || !options.groups.empty())) {
    if (options.classes.empty() || options.groups.empty()) {
      scanned.error = "--classes and --groups go together";
    } else if (!options.html.empty()) {
      scanned.error = "--html is not taken with --classes (meridox-multi --html draws classes)";
    } else if (!files.empty()) {
      scanned.error = "--classes takes no network or pairs files";
    }
    return scanned;
  }
  if (scanned.error.empty()) {
    scanned.error = file_count_error(files, 3, 3, "NETWORK_A NETWORK_B ALIGNED_PAIRS");
  }
  // With no error from the count check there are exactly three positionals, so the indices 0 to 2
  // exist.
  if (scanned.error.empty()) {
    options.network_a = input_path(files[0]);
    options.network_b = input_path(files[1]);
    options.aligned = input_path(files[2]);
  }
  return scanned;
}

namespace {

// Reads a pairs file and warns about what it let pass; ends the run on an error.
PairFileResult read_pairs_or_fail(const std::string& path, CGraph& a, CGraph& b,
                                  OutsidePairs outside, const char* kind) {
  // Labels are looked up in the protein names of `a` and `b`, so both networks must have been read
  // before this is called. `outside` decides what happens to pairs naming a protein that the
  // networks do not hold.
  PairFileResult r = read_label_pairs(path, *a.get_cnodes(), *b.get_cnodes(), outside);
  if (!r.error.empty()) fail(r.error);
  warn_about_pairs(path, r, kind);
  return r;
}

// The display names of --labels for the proteins of either network.
report::DisplayNames read_labels_or_fail(const std::string& path, CGraph& a, CGraph& b) {
  // Holds each protein name as the networks spell it and also without its isoform part, so a
  // labels file that lists only the base accession still matches. The names of both networks share
  // one set, as the reader needs to know only whether a name is wanted, not where it occurs.
  std::unordered_set<std::string> labels;
  for (CGraph* g : {&a, &b}) {
    for (int32_t i = 0; i < g->get_num_nodes(); ++i) {
      const std::string_view label = g->get_cnodes()->GetLabel(i);
      labels.emplace(label);
      labels.emplace(report::without_isoform(label));
    }
  }
  const auto known = [&](std::string_view label) { return labels.count(std::string(label)) > 0; };
  report::DisplayNames names = report::read_display_names(path, known);
  if (!names.error.empty()) fail(names.error);
  return names;
}

void write_alignment_page(const std::string& path, const AlignmentReport& r,
                          const report::ReportLibraries& libraries) {
  // The title uses the third entry of `files`, the pairs file, so the caller must have filled in
  // all three paths.
  const std::string title = "meridox-eval: " + r.files[2];
  report::write_page(path, report::html_page(title, alignment_report_json(r), libraries));
}

// meridox-eval --classes: the class measures against the groups file.
int run_class_eval(const EvalOptions& o) {
  const ClassFilesResult read = read_class_files(o.classes, o.groups);
  if (!read.error.empty()) fail(read.error);
  const ClassMeasures m = measure_classes(read.input);
  // ClassMeasures names species by id only, so the formatters need the names from the input beside
  // the figures.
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
  // A negative status means that the run goes on. Zero or more is the exit status of a run that
  // ends here, as after --help or a bad command line.
  const int status = answer_command_line(scanned.request, scanned.error, eval_usage);
  if (status >= 0) return status;
  // Parsing refuses --classes without --groups, so testing one of the two is enough.
  if (!options.classes.empty()) return run_class_eval(options);
  // Output paths are tested before the networks are read, so that a wrong path shows up at once
  // and not after all the measuring.
  for (const std::string& picture : {options.graphml, options.svg, options.html}) {
    if (!picture.empty()) ResultFile::check_writable(picture);
  }
  // Refused before any work when the page cannot be written.
  const report::ReportLibraries libraries =
      options.html.empty() ? report::ReportLibraries() : report::libraries_or_fail("--html");
  // The networks come before the other inputs because aligned pairs, true pairs, annotations and
  // labels are all matched with the protein names they hold.
  CGraph a, b;
  a.Read(options.network_a.c_str(), 1);
  b.Read(options.network_b.c_str(), 1);
  warn_header_line(a, options.network_a, nullptr);
  warn_header_line(b, options.network_b, nullptr);
  // An aligned pair with a protein outside the networks is refused, since the alignment must be
  // one of these two networks. The true pairs below are treated more leniently.
  const PairFileResult aligned =
      read_pairs_or_fail(options.aligned, a, b, OutsidePairs::kRefuse, "aligned pairs");
  const std::vector<IdPair>& pairs = aligned.pairs;

  Evaluation e;
  // `truth`, and `go` further down, are declared outside their if blocks because the page's
  // AlignmentReport points at them later.
  PairFileResult truth;
  if (!options.truth.empty()) {
    // Truth files (ortholog lists) cover whole proteomes: pairs outside the
    // networks are left out with a warning.
    truth = read_pairs_or_fail(options.truth, a, b, OutsidePairs::kSkip, "true pairs");
    // The two protein counts are needed because node correctness divides by the proteins of the
    // smaller network, not by the number of aligned pairs.
    e.truth = measure_truth(pairs, truth.pairs, a.get_num_nodes(), b.get_num_nodes());
  }
  GoAnnotations go;
  if (!options.annotations.empty()) {
    go = read_go_annotations(options.annotations, *a.get_cnodes(), *b.get_cnodes());
    if (!go.error.empty()) fail(go.error);
    e.go = measure_go(pairs, go);
  }
  e.alignment = measure_alignment(a, b, pairs);
  write_pictures(options.graphml, options.svg, a, b, aligned);
  if (!options.html.empty()) {
    // The report only borrows its data. A null pointer stands for an option that was not given,
    // which keeps "no true pairs file" apart from a file that yields no pairs.
    AlignmentReport r{&a, &b, &aligned, &e, options.truth.empty() ? nullptr : &truth.pairs,
                      options.annotations.empty() ? nullptr : &go, nullptr,
                      {options.network_a, options.network_b, options.aligned}};
    report::DisplayNames names;
    if (!options.labels.empty()) {
      names = read_labels_or_fail(options.labels, a, b);
      // `names` lives only in this block, so the page has to be written before the block ends.
      r.names = &names;
    }
    write_alignment_page(options.html, r, libraries);
  }
  // Printed after the files are written, so a run that stops on one of them leaves no figures on
  // standard output.
  const std::string report = options.json ? format_json(e) : format_table(e);
  std::fputs(report.c_str(), stdout);
  return 0;
}

}  // namespace meridox::eval
