/*
 * Carries one run from the command line to the written classes. Bad arguments, unwritable results
 * and missing report libraries are met first, before the pairwise runs. Alignments then go through
 * the manifest into MultiInput, where refinement replaces them; links are scored from that input,
 * merged into classes, put in file order and written. With alignments switched off, both the
 * pairwise runs and the refinement are skipped, though alignments the manifest names are still
 * read.
 */
#include "multi/multi_run.hpp"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/progress.hpp"
#include "common/result_file.hpp"
#include "multi/candidate_links.hpp"
#include "multi/class_merging.hpp"
#include "multi/class_output.hpp"
#include "multi/class_report.hpp"
#include "multi/manifest.hpp"
#include "multi/multi_input.hpp"
#include "multi/multi_options.hpp"
#include "multi/pair_refinement.hpp"
#include "multi/pairwise_runs.hpp"
#include "report/html_page.hpp"
#include "report/json_text.hpp"

namespace meridox::multi {

int run_multi(int argc, char** argv) {
  set_program_name("meridox-multi");
  MultiOptions o;
  const ScannedArgs scanned = parse_multi_args(std::vector<std::string>(argv + 1, argv + argc), o);
  const int status = answer_command_line(scanned.request, scanned.error, multi_usage);
  // A negative status means that the line asks for a run; any other has been answered already and
  // is the exit status.
  if (status >= 0) return status;
  // "-o -" puts the classes on standard output, which then holds nothing else.
  const bool classes_out = o.output == "-";
  if (classes_out) o.quiet = true;
  // The classes' name becomes empty for standard output, so that "-" is not checked as a file;
  // options that were not given are empty too.
  for (const std::string& result : {classes_out ? std::string() : o.output, o.edges, o.html}) {
    if (!result.empty()) ResultFile::check_writable(result);
  }
  // Refused before any work when the page cannot be written.
  const report::ReportLibraries libraries =
      o.html.empty() ? report::ReportLibraries() : report::libraries_or_fail("--html");
  std::string error;
  auto manifest = read_manifest(o.manifest, error);
  if (!manifest) fail(error);
  if (o.links.use_alignments) {
    PairRunSettings runs;
    runs.meridox = o.meridox.empty() ? meridox_beside_this_program() : o.meridox;
    runs.work = !o.work.empty() ? o.work : classes_out ? std::string("meridox-multi.pairs") : o.output + ".pairs";
    runs.threads = o.threads;
    runs.quiet = o.quiet;
    // Must come before the input is read, since read_multi_input takes alignments only from the
    // files the manifest names.
    compute_missing_alignments(*manifest, runs);
  }
  MultiInput in = read_multi_input(*manifest);
  if (o.links.use_alignments) {
    RefineSettings refine;
    refine.moves_per_protein = o.refine_moves;
    refine.threads = o.threads;
    refine.quiet = o.quiet;
    refine_alignments(in, refine);
  }
  std::vector<int32_t> species_of(in.proteins());
  for (int32_t p = 0; p < in.proteins(); ++p) species_of[p] = in.species_of(p);
  const std::vector<Link> links = all_links(in, o.links, o.threads);
  MergeSettings merge = o.merge;
  merge.best_link = best_link_score(o.links, o.merge, in.species_count());
  Progress rounds(progress_on_stderr(o.quiet), "consensus rounds", 0);
  std::vector<ProteinClass> merged =
      merge_classes(species_of, in.species_count(), links, in.neighbour_lists(), merge,
                    [&](int made, int most) { rounds.update(made, {}, most); });
  rounds.finish();
  const auto classes = classes_in_file_order(in, std::move(merged));
  // The edges file and the page share these links, so they are computed once, and not at all when
  // neither is asked for.
  const ClassLinks class_links =
      o.edges.empty() && o.html.empty() ? ClassLinks() : conserved_class_links(in, classes);
  write_results(o.output, classes_text(in, classes), o.edges,
                o.edges.empty() ? std::string() : conserved_edges_text(class_links));
  if (!o.html.empty()) {
    const std::string data = report::json_object({
        {"kind", report::json_string("classes")},
        {"files", report::json_strings({o.manifest, o.output})},
        {"classes", classes_report_json(in, classes, class_links)},
    });
    report::write_page(o.html, report::html_page("meridox-multi: " + o.output, data, libraries));
  }
  // The summary goes to standard output, where it would land among the classes if "-o -" had not
  // forced quiet above.
  if (!o.quiet) {
    int64_t placed = 0;
    for (const auto& c : classes) placed += static_cast<int64_t>(c.members.size());
    std::printf("meridox-multi: %zu classes holding %lld of %d proteins of %d species\n",
                classes.size(), static_cast<long long>(placed), in.proteins(),
                in.species_count());
  }
  return 0;
}

}  // namespace meridox::multi
