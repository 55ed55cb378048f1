/*
 * Judges how much of the two networks the score, ontology, association and annotation files cover.
 * Each check adds its figures to the shared CoverageReport and calls refuse_run() when they show
 * that the file gives the run nothing to work with; the score and annotation checks otherwise
 * finish with warnings about the names that did not match. Figures about the labels and
 * identifiers as written come from a separate survey of the file, and count only when its `done`
 * is set.
 */
#include "driver/coverage.hpp"

#include "common/diagnostics.hpp"
#include "common/example_list.hpp"
#include "driver/input_checks.hpp"
#include "driver/coverage_wording.hpp"
#include "network/name_variants.hpp"
#include "network/protein_registry.hpp"
#include "ontology/annotation_survey.hpp"
#include "ontology/ontology_rw.hpp"
#include "scoring/score_label_survey.hpp"
#include "network/pair_scores.hpp"

using namespace coverage_wording;

namespace {

// Adds 1 for any nonzero flag, whatever its value.
int32_t count_set(const std::vector<char>& flags) {
  int32_t n = 0;
  for (char f : flags) n += f != 0;
  return n;
}

// Marks the rows and columns of `cross` that hold a positive cell.
void mark_positive_cells(const PairScores& cross, int32_t rows, int32_t cols,
                         std::vector<char>& rows_marked, std::vector<char>& cols_marked) {
  // The marks are sized by the networks, not by `cross`, so its row count must not exceed `rows`
  // and its column indexes must stay below `cols`.
  rows_marked.assign(static_cast<std::size_t>(rows), 0);
  cols_marked.assign(static_cast<std::size_t>(cols), 0);
  for (int32_t i = 0; i < cross.rows(); ++i) {
    // One pass serves both sides: a cell (2, 5) of 0.7 marks row 2 and column 5, while a cell of 0
    // marks neither.
    cross.for_each_cell(i, [&](int32_t j, double v) {
      if (v > 0)
        rows_marked[static_cast<std::size_t>(i)] = cols_marked[static_cast<std::size_t>(j)] = 1;
    });
  }
}

int32_t count_positive(const std::vector<double>& values) {
  int32_t n = 0;
  for (double v : values) n += v > 0;
  return n;
}

// Proteins with neither a positive self-score nor a positive cross score.
int32_t count_bare(const std::vector<double>& self, const std::vector<char>& crossed) {
  // `crossed` must be at least as long as `self`. With self-scores {0, 3, 0} and crossed {1, 0, 0}
  // only the last protein is bare, so the result is 1.
  int32_t n = 0;
  for (std::size_t i = 0; i < self.size(); ++i) n += self[i] <= 0 && !crossed[i];
  return n;
}

}  // namespace

// Works from the loaded scores first and surveys the file's labels only when a report, a refusal
// or a possible warning needs them. The marks from mark_positive_cells() feed both the cross-score
// figures and the count of bare proteins.
void check_score_coverage(const ScoreFigures& s, CoverageReport& report) {
  const int32_t size_a = s.nodes_a.GetNumNodes(), size_b = s.nodes_b.GetNumNodes();
  std::vector<char> crossed_a, crossed_b;
  mark_positive_cells(s.cross, size_a, size_b, crossed_a, crossed_b);
  const int32_t self_a = count_positive(s.self_a), self_b = count_positive(s.self_b);
  // Only proteins with neither a self-score nor a cross score can be missing
  // from the file altogether.
  const int32_t bare_a = count_bare(s.self_a, crossed_a), bare_b = count_bare(s.self_b, crossed_b);
  const bool both = size_a > 0 && size_b > 0;
  // Testing network A is enough: a positive cell marks its row and its column together, so when no
  // row is marked no column is either. An empty network is no reason to refuse, hence `both`.
  const bool refuse = both && count_set(crossed_a) == 0;
  // When no report is wanted and the run is not refused, this alone decides whether the file is
  // surveyed for warnings.
  const bool room = both && (a_tenth(bare_a, size_a) || a_tenth(bare_b, size_b));

  const std::string head = "scores " + s.path + ": ";
  report.add(head + "self-scores for " + of_both(self_a, size_a, self_b, size_b));
  report.add(head + "positive cross scores for " +
             of_both(count_set(crossed_a), size_a, count_set(crossed_b), size_b));
  ScoreLabelSurvey survey;
  // When this is skipped, `survey` stays as constructed, and the code below treats it as not done.
  if (report.wanted() || refuse || room) survey = survey_score_labels(s.path, s.nodes_a, s.nodes_b);
  const int32_t named_a = ScoreLabelSurvey::count(survey.named_a);
  const int32_t named_b = ScoreLabelSurvey::count(survey.named_b);
  const std::string unknown =
      nameless(survey.unknown, survey.unknown_examples, "label names", "labels name");
  // A missing survey is reported only when a report was wanted, because otherwise it may simply
  // not have been asked for.
  if (survey.done) {
    report.add(head + "its labels name " + of_both(named_a, size_a, named_b, size_b) +
               " as written; " + unknown);
    report_variants(report, head, "labels", "A", survey.variants_a, survey.named_a,
                    "named by no label as written");
    report_variants(report, head, "labels", "B", survey.variants_b, survey.named_b,
                    "named by no label as written");
  } else if (report.wanted()) {
    report.add(head + "not a regular file, so its labels were not counted");
  }

  if (refuse) {
    // Written before the warnings and the refusal, so that the figures gathered so far come out
    // ahead of them.
    report.write();
    if (survey.done) {
      warn_variants(s.path, Source::kScores, "A", survey.variants_a, size_a, nullptr);
      warn_variants(s.path, Source::kScores, "B", survey.variants_b, size_b, nullptr);
    }
    std::string figures;
    if (!survey.done) {
      // Without a survey nothing is known about the labels, so the message falls back on the
      // self-score counts from the loaded data.
      figures = of_both(self_a, size_a, self_b, size_b) + " have a self-score in it";
    } else {
      // Unknown labels take precedence. With none unknown and 3 proteins named, the text says that
      // every label names one of them; with none unknown and none named, that the file holds no
      // label.
      figures = "its labels name " + of_both(named_a, size_a, named_b, size_b) +
                " as written, and " +
                (survey.unknown > 0      ? unknown
                 : named_a + named_b > 0 ? "every label names one of them"
                                         : "it holds no label at all");
    }
    refuse_run(report, s.path +
                           ": no protein of network A has a positive score with a protein of "
                           "network B, so every aligned pair would score 0; " +
                           figures);
  }
  // Warnings need the survey's findings and two networks that both have proteins.
  if (!survey.done || !both) return;
  // Unlike the calls made on refusal, these pass the flags of the proteins that are named as
  // written.
  warn_variants(s.path, Source::kScores, "A", survey.variants_a, size_a, &survey.named_a);
  warn_variants(s.path, Source::kScores, "B", survey.variants_b, size_b, &survey.named_b);
}

// The term count goes into the report before it is tested, so a refused run still has its "0
// terms" line.
void check_ontology(const FunctionFiles& files, const COntology_RW& ontology,
                    CoverageReport& report) {
  report.add("ontology " + files.ontology + ": " + num(ontology.n_terms()) + " terms");
  if (ontology.n_terms() > 0) return;
  refuse_run(report, files.ontology +
                         ": no term read: the file holds no [Term] stanza with a GO "
                         "identifier" +
                         format_hint(files.ontology) +
                         function_default_hint(files.ontology_named, "ontology file", "--ontology"));
}

// The survey runs only on the way to a refusal, so an association file that annotated at least one
// protein is not read again here.
void check_associations(const FunctionFiles& files, const CNodes& nodes_a, const CNodes& nodes_b,
                        const COntology_RW& ontology, CoverageReport& report) {
  report.add("associations " + files.associations + ": proteins counted per namespace: " +
             num(ontology.ns_prot_count(kCellularComponent)) + " cellular component, " +
             num(ontology.ns_prot_count(kMolecularFunction)) + " molecular function, " +
             num(ontology.ns_prot_count(kBiologicalProcess)) + " biological process");
  // The sum is 0 only when both networks are empty. With one empty network and no annotated
  // protein the run is still refused, unlike in the score and annotation checks, which need
  // proteins on both sides.
  if (ontology.n_annotated_prots() > 0 || nodes_a.GetNumNodes() + nodes_b.GetNumNodes() == 0)
    return;
  const AnnotationSurvey survey =
      survey_annotation_ids(files.associations, nodes_a, nodes_b, ontology, false);
  // Stays empty when the survey was not done, and the refusal then carries no counts of lines or
  // identifiers.
  std::string figures;
  report.write();
  if (survey.done) {
    warn_variants(files.associations, Source::kAnnotations, "A", survey.variants_a,
                  nodes_a.GetNumNodes(), nullptr);
    warn_variants(files.associations, Source::kAnnotations, "B", survey.variants_b,
                  nodes_b.GetNumNodes(), nullptr);
    warn_symbols(files.associations, "A", survey.symbols_a, nodes_a.GetNumNodes(), nullptr);
    warn_symbols(files.associations, "B", survey.symbols_b, nodes_b.GetNumNodes(), nullptr);
    figures = survey.lines == 0
                  ? "; none of its lines names a term the ontology holds"
                  : "; of its " + num(survey.lines) + " lines with a term of the ontology, " +
                        num(survey.unknown) + " identifiers name no protein (" +
                        meridox::example_list(survey.unknown_examples, survey.unknown) + ")";
  }
  refuse_run(report,
             files.associations +
                 ": no line names a protein of the two networks with a term of the "
                 "ontology, so no term has an annotated protein and the functional "
                 "similarity of every pair would be 0" +
                 figures +
                 function_default_hint(files.associations_named, "association file", "--associations"));
}

// Follows the steps of check_score_coverage(), with annotated proteins in place of scored ones,
// and adds warnings about symbols to those about name variants.
void check_annotations(const FunctionFiles& files, const AnnotationFigures& f,
                       CoverageReport& report) {
  const int32_t size_a = f.nodes_a.GetNumNodes(), size_b = f.nodes_b.GetNumNodes();
  // Flag i belongs to ids[i], which is looked up in the combined network `all`; a protein is
  // annotated when its node there has at least one GO identifier. The flags keep the order of the
  // id list, and the survey's findings are later set against them.
  auto annotated = [&](const IdList& ids) {
    std::vector<char> flags(ids.size(), 0);
    for (std::size_t i = 0; i < ids.size(); ++i) flags[i] = !f.all.node(ids[i]).goids().empty();
    return flags;
  };
  const std::vector<char> annotated_a = annotated(f.gg1), annotated_b = annotated(f.gg2);
  const int32_t count_a = count_set(annotated_a), count_b = count_set(annotated_b);
  const bool both = size_a > 0 && size_b > 0;
  // Either side at 0 is enough here, because annotations in one network say nothing about the
  // other, whereas a cross score always involves both.
  const bool refuse = both && (count_a == 0 || count_b == 0);
  // The gap is what counts: with 200 proteins and 150 annotated, a_tenth() is given 50 and 200.
  // This relies on gg1 and gg2 having one entry for each protein of their network.
  const bool room =
      both && (a_tenth(size_a - count_a, size_a) || a_tenth(size_b - count_b, size_b));

  const std::string head = "annotations " + files.annotations + ": ";
  report.add(head + "annotated " + of_both(count_a, size_a, count_b, size_b));
  AnnotationSurvey survey;
  if (report.wanted() || refuse || room) {
    survey = survey_annotation_ids(files.annotations, f.nodes_a, f.nodes_b, f.ontology, true);
  }
  const std::string unknown =
      nameless(survey.unknown, survey.unknown_examples, "identifier names", "identifiers name");
  if (survey.done) {
    report.add(head + num(survey.lines) + " lines with a term of the ontology; " + unknown);
    report_variants(report, head, "identifiers", "A", survey.variants_a, annotated_a,
                    "not annotated");
    report_variants(report, head, "identifiers", "B", survey.variants_b, annotated_b,
                    "not annotated");
  } else if (report.wanted()) {
    report.add(head + "not a regular file, so its identifiers were not counted");
  }

  if (refuse) {
    report.write();
    if (survey.done) {
      warn_variants(files.annotations, Source::kAnnotations, "A", survey.variants_a, size_a,
                    nullptr);
      warn_variants(files.annotations, Source::kAnnotations, "B", survey.variants_b, size_b,
                    nullptr);
      warn_symbols(files.annotations, "A", survey.symbols_a, size_a, nullptr);
      warn_symbols(files.annotations, "B", survey.symbols_b, size_b, nullptr);
    }
    // Counts 0 and 0 give "A or B", 0 and 7 give "A", and 7 and 0 give "B"; the last branch relies
    // on `refuse` having ruled out two positive counts.
    const char* sides = count_a == 0 && count_b == 0 ? "A or B" : count_a == 0 ? "A" : "B";
    std::string figures;
    if (survey.done) {
      // Zero usable lines point at the terms rather than the protein names, so the count of
      // unknown identifiers is left out.
      figures = survey.lines == 0 ? "; none of its lines names a term the ontology holds"
                                  : "; of its " + num(survey.lines) +
                                        " lines with a term of the ontology, " + unknown;
    }
    refuse_run(report, files.annotations + ": no protein of network " + sides +
                           " is annotated, so the functional similarity of every pair would be 0; "
                           "it annotates " +
                           of_both(count_a, size_a, count_b, size_b) + figures);
  }
  if (!survey.done || !both) return;
  // From here on both networks have proteins and the survey is complete; the flags show which
  // proteins are already annotated.
  warn_variants(files.annotations, Source::kAnnotations, "A", survey.variants_a, size_a,
                &annotated_a);
  warn_variants(files.annotations, Source::kAnnotations, "B", survey.variants_b, size_b,
                &annotated_b);
  warn_symbols(files.annotations, "A", survey.symbols_a, size_a, &annotated_a);
  warn_symbols(files.annotations, "B", survey.symbols_b, size_b, &annotated_b);
}
