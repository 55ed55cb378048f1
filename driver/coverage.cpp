#include "driver/coverage.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "driver/input_checks.hpp"
#include "network/name_variants.hpp"
#include "network/protein_registry.hpp"
#include "ontology/annotation_survey.hpp"
#include "ontology/ontology_rw.hpp"
#include "scoring/score_label_survey.hpp"
#include "scoring/pair_scores.hpp"

namespace {

// The files whose labels are surveyed, for the wording of messages.
enum class Source { kScores, kAnnotations };

std::string num(long n) { return std::to_string(n); }

int32_t count_set(const std::vector<char>& flags) {
  int32_t n = 0;
  for (char f : flags) n += f != 0;
  return n;
}

// "X of the N proteins of network A and Y of the M of network B".
std::string of_both(int32_t a, int32_t size_a, int32_t b, int32_t size_b) {
  return num(a) + " of the " + num(size_a) + " proteins of network A and " + num(b) + " of the " +
         num(size_b) + " of network B";
}

// Whether `count` proteins are a tenth of a network of `size` or more.
bool a_tenth(int32_t count, int32_t size) {
  return count > 0 && static_cast<int64_t>(count) * 10 >= size;
}

// The meridox-prep step that makes such labels agree with the networks' names.
const char* fix_for(NameVariant variant, Source source) {
  if (source == Source::kAnnotations) return "rename the identifiers with meridox-prep ids";
  switch (variant) {
    case NameVariant::kTaxonPrefix:
      return "make the scores with meridox-prep scores, which strips taxon prefixes";
    case NameVariant::kCase:
      return "rename the labels with meridox-prep ids";
    case NameVariant::kIsoformSuffix:
    case NameVariant::kChainSuffix:
      return "convert the scores with meridox-prep scores --drop-isoforms";
  }
  return "";
}

// One line per variant whose labels reach a tenth of a network's proteins or
// more: with `covered`, only proteins it leaves unset count (warnings);
// without, every protein reached counts (likely causes of a refusal). True
// when a line was printed.
bool warn_variants(const std::string& path, Source source, const char* side,
                   const VariantTallies& tallies, int32_t proteins,
                   const std::vector<char>* covered) {
  const bool scores = source == Source::kScores;
  bool any = false;
  for (int k = 0; k < kNameVariants; ++k) {
    const VariantTally& tally = tallies[static_cast<std::size_t>(k)];
    const int32_t reach = tally.count(covered);
    if (!a_tenth(reach, proteins)) continue;
    const auto variant = static_cast<NameVariant>(k);
    const bool one = tally.labels == 1;
    std::string reached = num(reach) + " of the " + num(proteins) + " proteins of network " + side;
    if (covered == nullptr) {
      reached = (one ? "it names " : "they name ") + reached;
    } else if (scores) {
      reached = (one ? "it is the only mention of " : "they are the only mention of ") + reached;
    } else {
      reached = (one ? "it would annotate " : "they would annotate ") + reached +
                " that have no annotation";
    }
    meridox::warn(path + ": " + num(tally.labels) + (scores ? " label" : " identifier") +
                  (one ? " names" : "s name") + " no protein but " + (one ? "names" : "name") +
                  " one of network " + side + " " + describe(variant) + " (" +
                  example_list(tally.examples, tally.labels) + "); " + reached + ". " +
                  (scores ? "Labels are matched exactly, so such scores are left out: "
                          : "Identifiers are matched exactly, so such lines are left out: ") +
                  fix_for(variant, source));
    any = true;
  }
  return any;
}

// The same for identifiers whose symbol (token 3) names a protein.
bool warn_symbols(const std::string& path, const char* side, const VariantTally& tally,
                  int32_t proteins, const std::vector<char>* covered) {
  const int32_t reach = tally.count(covered);
  if (!a_tenth(reach, proteins)) return false;
  meridox::warn(
      path + ": " + num(tally.labels) +
      (tally.labels == 1 ? " identifier (column 2) names" : " identifiers (column 2) name") +
      " no protein while the symbol beside it (column 3) names one of network " + side + " (" +
      example_list(tally.examples, tally.labels) + "); these symbols " +
      (covered ? "would annotate " : "name ") + num(reach) + " of the " + num(proteins) +
      " proteins of network " + side +
      ". The network names proteins by their symbols: map the identifiers to them with "
      "meridox-prep ids");
  return true;
}

// Report lines for the variants of one network.
void report_variants(CoverageReport& report, const std::string& head, const char* what,
                     const char* side, const VariantTallies& tallies,
                     const std::vector<char>& covered, const char* uncovered) {
  for (int k = 0; k < kNameVariants; ++k) {
    const VariantTally& tally = tallies[static_cast<std::size_t>(k)];
    if (tally.labels == 0) continue;
    report.add(head + num(tally.labels) + " of the " + what +
               " naming no protein name one of network " + side + " " +
               describe(static_cast<NameVariant>(k)) + " (" +
               example_list(tally.examples, tally.labels) + "): " + num(tally.count()) +
               " proteins reached, " + num(tally.count(&covered)) + " of them " + uncovered);
  }
}

// Marks the rows and columns of `cross` that hold a positive cell.
void mark_positive_cells(const PairScores& cross, int32_t rows, int32_t cols,
                         std::vector<char>& rows_marked, std::vector<char>& cols_marked) {
  rows_marked.assign(static_cast<std::size_t>(rows), 0);
  cols_marked.assign(static_cast<std::size_t>(cols), 0);
  for (int32_t i = 0; i < cross.rows(); ++i) {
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
  int32_t n = 0;
  for (std::size_t i = 0; i < self.size(); ++i) n += self[i] <= 0 && !crossed[i];
  return n;
}

// "N labels name no protein (X, Y, Z, ...)", or "0 labels name no protein".
std::string nameless(long count, const std::vector<std::string>& examples, const char* one,
                     const char* many) {
  std::string text = num(count) + " " + (count == 1 ? one : many) + " no protein";
  if (count > 0) text += " (" + example_list(examples, count) + ")";
  return text;
}

// What the first line with text of a file that gave no term looks like.
std::string format_hint(const std::string& path) {
  meridox::TextInput in;
  if (!in.open(path)) return "";
  std::string_view line;
  while (in.next_line(line)) {
    meridox::Tokens split(line);
    std::string_view first;
    if (!split.next(first)) continue;
    if (first.front() == '<') return "; it looks like XML (such as OWL), and meridox reads OBO";
    if (first.front() == '{') return "; it looks like JSON, and meridox reads OBO";
    if (first.rfind("!gaf", 0) == 0 || line.find("\tGO:") != std::string_view::npos) {
      return "; it looks like an annotation file (GAF), not an ontology";
    }
    break;
  }
  return "";
}

}  // namespace

void CoverageReport::write() {
  if (!wanted_ || written_) return;
  written_ = true;
  std::fflush(stdout);
  if (destination_.empty()) {
    for (const std::string& line : lines_) meridox::warn(line);
    return;
  }
  auto fail = [this] {
    meridox::fail("cannot write " + destination_ + ": " + std::strerror(errno));
  };
  std::FILE* out = std::fopen(destination_.c_str(), "w");
  if (out == nullptr) fail();
  for (const std::string& line : lines_) {
    if (std::fputs(line.c_str(), out) < 0 || std::fputc('\n', out) == EOF) fail();
  }
  if (std::fclose(out) != 0) fail();
}

void refuse_run(CoverageReport& report, const std::string& message) {
  report.write();
  std::fflush(stdout);
  meridox::fail(message);
}

void note_network(CoverageReport& report, const char* side, const std::string& path,
                  int32_t proteins, int32_t interactions) {
  report.add(std::string("network ") + side + " " + path + ": " + num(proteins) + " proteins, " +
             num(interactions) + " interactions");
}

void check_score_coverage(const ScoreFigures& s, CoverageReport& report) {
  const int32_t size_a = s.nodes_a.GetNumNodes(), size_b = s.nodes_b.GetNumNodes();
  std::vector<char> crossed_a, crossed_b;
  mark_positive_cells(s.cross, size_a, size_b, crossed_a, crossed_b);
  const int32_t self_a = count_positive(s.self_a), self_b = count_positive(s.self_b);
  // Only proteins with neither a self-score nor a cross score can be missing
  // from the file altogether.
  const int32_t bare_a = count_bare(s.self_a, crossed_a), bare_b = count_bare(s.self_b, crossed_b);
  const bool both = size_a > 0 && size_b > 0;
  const bool refuse = both && count_set(crossed_a) == 0;
  const bool room = both && (a_tenth(bare_a, size_a) || a_tenth(bare_b, size_b));

  const std::string head = "scores " + s.path + ": ";
  report.add(head + "self-scores for " + of_both(self_a, size_a, self_b, size_b));
  report.add(head + "positive cross scores for " +
             of_both(count_set(crossed_a), size_a, count_set(crossed_b), size_b));
  ScoreLabelSurvey survey;
  if (report.wanted() || refuse || room) survey = survey_score_labels(s.path, s.nodes_a, s.nodes_b);
  const int32_t named_a = ScoreLabelSurvey::count(survey.named_a);
  const int32_t named_b = ScoreLabelSurvey::count(survey.named_b);
  const std::string unknown =
      nameless(survey.unknown, survey.unknown_examples, "label names", "labels name");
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
    report.write();
    if (survey.done) {
      warn_variants(s.path, Source::kScores, "A", survey.variants_a, size_a, nullptr);
      warn_variants(s.path, Source::kScores, "B", survey.variants_b, size_b, nullptr);
    }
    std::string figures;
    if (!survey.done) {
      figures = of_both(self_a, size_a, self_b, size_b) + " have a self-score in it";
    } else {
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
  if (!survey.done || !both) return;
  warn_variants(s.path, Source::kScores, "A", survey.variants_a, size_a, &survey.named_a);
  warn_variants(s.path, Source::kScores, "B", survey.variants_b, size_b, &survey.named_b);
}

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

void check_associations(const FunctionFiles& files, const CNodes& nodes_a, const CNodes& nodes_b,
                        const COntology_RW& ontology, CoverageReport& report) {
  report.add("associations " + files.associations + ": proteins counted per namespace: " +
             num(ontology.ns_prot_count(kCellularComponent)) + " cellular component, " +
             num(ontology.ns_prot_count(kMolecularFunction)) + " molecular function, " +
             num(ontology.ns_prot_count(kBiologicalProcess)) + " biological process");
  if (ontology.n_annotated_prots() > 0 || nodes_a.GetNumNodes() + nodes_b.GetNumNodes() == 0)
    return;
  const AnnotationSurvey survey =
      survey_annotation_ids(files.associations, nodes_a, nodes_b, ontology, false);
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
                        example_list(survey.unknown_examples, survey.unknown) + ")";
  }
  refuse_run(report,
             files.associations +
                 ": no line names a protein of the two networks with a term of the "
                 "ontology, so no term has an annotated protein and the functional "
                 "similarity of every pair would be 0" +
                 figures +
                 function_default_hint(files.associations_named, "association file", "--associations"));
}

void check_annotations(const FunctionFiles& files, const AnnotationFigures& f,
                       CoverageReport& report) {
  const int32_t size_a = f.nodes_a.GetNumNodes(), size_b = f.nodes_b.GetNumNodes();
  auto annotated = [&](const IdList& ids) {
    std::vector<char> flags(ids.size(), 0);
    for (std::size_t i = 0; i < ids.size(); ++i) flags[i] = !f.all.node(ids[i]).goids().empty();
    return flags;
  };
  const std::vector<char> annotated_a = annotated(f.gg1), annotated_b = annotated(f.gg2);
  const int32_t count_a = count_set(annotated_a), count_b = count_set(annotated_b);
  const bool both = size_a > 0 && size_b > 0;
  const bool refuse = both && (count_a == 0 || count_b == 0);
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
    const char* sides = count_a == 0 && count_b == 0 ? "A or B" : count_a == 0 ? "A" : "B";
    std::string figures;
    if (survey.done) {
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
  warn_variants(files.annotations, Source::kAnnotations, "A", survey.variants_a, size_a,
                &annotated_a);
  warn_variants(files.annotations, Source::kAnnotations, "B", survey.variants_b, size_b,
                &annotated_b);
  warn_symbols(files.annotations, "A", survey.symbols_a, size_a, &annotated_a);
  warn_symbols(files.annotations, "B", survey.symbols_b, size_b, &annotated_b);
}
