// meridox on inputs whose names do not agree: the runs it refuses, the
// warnings about labels that miss the networks' names narrowly, the coverage
// report, and valid runs that must stay exactly as they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::run_program;
using testing_support::RunResult;
using testing_support::TempDir;
using Args = std::vector<std::string>;

const char kNetA[] = "A1 A2\nA2 A3\nA1 A3\nA3 A4\nA4 A5\n";
const char kNetB[] = "B1 B2\nB2 B3\nB1 B3\nB3 B4\nB5 B6\n";
const char kSelfScores[] =
    "A1 A1 100\nA2 A2 100\nA3 A3 100\nA4 A4 100\nA5 A5 100\n"
    "B1 B1 100\nB2 B2 100\nB3 B3 100\nB4 B4 100\nB5 B5 100\nB6 B6 100\n";
const char kCrossScores[] = "A1 B1 90\nA2 B2 80\nA3 B3 70\nA1 B2 50\nA4 B4 5\nA5 B6 30\n";

const char kNodes[] = "net1_net2.meridox.nodes_algn.txt";
const char kEdges[] = "net1_net2.meridox.edges_algn.txt";

// The two networks and empty communities files (no finder is needed).
void write_networks(const TempDir& dir) {
  dir.write("a.txt", kNetA);
  dir.write("b.txt", kNetB);
  dir.write("Communities_net1.txt", "");
  dir.write("Communities_net2.txt", "");
}

// Each cross triple of kCrossScores with its labels passed through `label`.
std::string cross_scores(std::string (*label)(const std::string&)) {
  std::string out;
  std::istringstream in(kCrossScores);
  for (std::string a, b, s; in >> a >> b >> s;) out += label(a) + " " + label(b) + " " + s + "\n";
  return out;
}

// The scores without any line naming A5: A5 has neither a self-score nor a
// cross score, so the file may have named it otherwise.
std::string scores_without_a5() {
  std::string scores = std::string(kSelfScores) + kCrossScores;
  scores.erase(scores.find("A5 A5 100\n"), 10);
  scores.erase(scores.find("A5 B6 30\n"), 9);
  return scores;
}

void expect_no_results(const TempDir& dir, const std::string& what) {
  EXPECT_FALSE(fs::exists(dir.path() / kNodes)) << what;
  EXPECT_FALSE(fs::exists(dir.path() / kEdges)) << what;
}

// A score file that gives no pair across the networks a positive score is
// refused, with what its labels name and the likely cause.
TEST(Coverage, RefusesScoresWithoutAPositivePairAcross) {
  struct Case {
    const char* what;
    std::string scores;
    std::string err;
  } cases[] = {
      {"cross labels with taxon prefixes, self-scores without (as STRING's sequences give them)",
       kSelfScores + cross_scores([](const std::string& l) {
         return std::string(l[0] == 'A' ? "4932." : "9606.") + l;
       }),
       "meridox: s.txt: 5 labels name no protein but name one of network A once a taxon prefix "
       "such as 4932. is removed (4932.A1, 4932.A2, 4932.A3, ...); they name 5 of the 5 proteins "
       "of network A. Labels are matched exactly, so such scores are left out: make the scores "
       "with meridox-prep scores, which strips taxon prefixes\n"
       "meridox: s.txt: 5 labels name no protein but name one of network B once a taxon prefix "
       "such as 4932. is removed (9606.B1, 9606.B2, 9606.B3, ...); they name 5 of the 6 proteins "
       "of network B. Labels are matched exactly, so such scores are left out: make the scores "
       "with meridox-prep scores, which strips taxon prefixes\n"
       "meridox: s.txt: no protein of network A has a positive score with a protein of network "
       "B, so every aligned pair would score 0; its labels name 5 of the 5 proteins of network A "
       "and 6 of the 6 of network B as written, and 10 labels name no protein (4932.A1, "
       "9606.B1, 4932.A2, ...)\n"},
      {"every label in lower case: nothing matches at all",
       "a1 a1 100\nb1 b1 100\na1 b1 90\na2 b2 80\n",
       "meridox: s.txt: 2 labels name no protein but name one of network A only in another "
       "case (letter case matters) (a1, a2); they name 2 of the 5 proteins of network A. Labels "
       "are matched exactly, so such scores are left out: rename the labels with meridox-prep "
       "ids\n"
       "meridox: s.txt: 2 labels name no protein but name one of network B only in another "
       "case (letter case matters) (b1, b2); they name 2 of the 6 proteins of network B. Labels "
       "are matched exactly, so such scores are left out: rename the labels with meridox-prep "
       "ids\n"
       "meridox: s.txt: no protein of network A has a positive score with a protein of network "
       "B, so every aligned pair would score 0; its labels name 0 of the 5 proteins of network A "
       "and 0 of the 6 of network B as written, and 4 labels name no protein (a1, b1, a2, ...)\n"},
      {"labels that match, scores that are not positive",
       std::string(kSelfScores) + "A1 B1 0\nA2 B2 -3\n",
       "meridox: s.txt: no protein of network A has a positive score with a protein of network "
       "B, so every aligned pair would score 0; its labels name 5 of the 5 proteins of network A "
       "and 6 of the 6 of network B as written, and every label names one of them\n"},
      {"an empty file", "",
       "meridox: s.txt: no protein of network A has a positive score with a protein of network "
       "B, so every aligned pair would score 0; its labels name 0 of the 5 proteins of network A "
       "and 0 of the 6 of network B as written, and it holds no label at all\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_networks(dir);
    dir.write("s.txt", c.scores);
    const RunResult r = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "s.txt"}, dir.path());
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    EXPECT_EQ(r.out.find("Finish reading blast score"), std::string::npos) << c.what;
    expect_no_results(dir, c.what);
  }
}

// Stages before the scores keep their order: the communities files that the
// finder wrote for the refused run stay for the next one.
TEST(Coverage, RefusalKeepsTheCommunitiesFilesTheFinderWrote) {
  TempDir dir;
  dir.write("a.txt", kNetA);
  dir.write("b.txt", kNetB);
  dir.write("s.txt", kSelfScores);
  const RunResult r = run_program(
      MERIDOX_BIN, {"--finder", CFINDER_COMMANDLINE_BIN, "a.txt", "b.txt", "s.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no protein of network A has a positive score"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir.path() / "Communities_net1.txt"));
  EXPECT_TRUE(fs::exists(dir.path() / "Communities_net2.txt"));
  expect_no_results(dir, "finder");
}

// Labels that name no protein but would name one once a common difference is
// undone warn when they are the only mention of a tenth of a network's
// proteins; the run goes on and its result is that of the file without them.
TEST(Coverage, WarnsAboutLabelsThatMissANameNarrowly) {
  struct Case {
    const char* label;
    const char* difference;
    const char* fix;
  } cases[] = {
      {"4932.A5", "once a taxon prefix such as 4932. is removed",
       "make the scores with meridox-prep scores, which strips taxon prefixes"},
      {"a5", "only in another case (letter case matters)",
       "rename the labels with meridox-prep ids"},
      {"A5-2", "once an isoform suffix such as -2 is removed",
       "convert the scores with meridox-prep scores --drop-isoforms"},
      {"A5-PRO_0000012345", "once a chain suffix such as -PRO_0000012345 is removed",
       "convert the scores with meridox-prep scores --drop-isoforms"},
  };
  // A5 is named only through the label of the case.
  const std::string exact = scores_without_a5();
  TempDir plain;
  write_networks(plain);
  plain.write("s.txt", exact);
  const RunResult base = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "s.txt"}, plain.path());
  ASSERT_EQ(base.status, 0) << base.err;
  EXPECT_EQ(base.err, "");
  for (const Case& c : cases) {
    TempDir dir;
    write_networks(dir);
    dir.write("s.txt", exact + c.label + " " + c.label + " 100\n" + c.label + " B6 30\n");
    const RunResult r = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "s.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << c.label;
    EXPECT_EQ(r.err, std::string("meridox: s.txt: 1 label names no protein but names one of "
                                 "network A ") +
                         c.difference + " (" + c.label +
                         "); it is the only mention of 1 of the 5 proteins of network A. Labels "
                         "are matched exactly, so such scores are left out: " +
                         c.fix + "\n");
    EXPECT_EQ(r.out, base.out) << c.label;
    EXPECT_EQ(dir.read(kNodes), plain.read(kNodes)) << c.label;
    EXPECT_EQ(dir.read(kEdges), plain.read(kEdges)) << c.label;
  }
}

// A proteome-wide score file names many proteins outside the networks, some
// of them with the isoform, case or prefix of a network's protein that the
// file also names as written: no mistake, so not a word. (A5, without a
// self-score or a cross score, makes the run look at the labels.)
TEST(Coverage, ProteomeWideScoresStaySilent) {
  std::string extra;
  for (int k = 0; k < 40; ++k) {
    const std::string x = "X" + std::to_string(k);
    extra +=
        x + " " + x + " 100\n" + x + " B" + std::to_string(k % 6 + 1) + " 40\nA1 " + x + " 20\n";
  }
  extra +=
      "A1-2 A1-2 100\nA1-2 B1 95\na2 B2 85\n4932.B3 A3 75\nA4-PRO_0000000001 B4 50\n"
      "A5 X1 10\n4932.A5 B6 30\n";
  TempDir plain, wide;
  write_networks(plain);
  write_networks(wide);
  plain.write("s.txt", scores_without_a5());
  wide.write("s.txt", extra + scores_without_a5());
  const RunResult base = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "s.txt"}, plain.path());
  const RunResult r = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "s.txt"}, wide.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, base.out);
  EXPECT_EQ(wide.read(kNodes), plain.read(kNodes));
  EXPECT_EQ(wide.read(kEdges), plain.read(kEdges));
}

// The function mode's files for the small networks.
const char kObo[] =
    "format-version: 1.2\n\n"
    "[Term]\nid: GO:0003674\nname: molecular_function\nnamespace: molecular_function\n\n"
    "[Term]\nid: GO:0000021\nname: m1\nnamespace: molecular_function\nis_a: GO:0003674\n\n"
    "[Term]\nid: GO:0000022\nname: m2\nnamespace: molecular_function\nis_a: GO:0003674\n\n";

// A GAF 2.2 line: DB, DB object id, symbol, qualifier, GO id, reference, evidence,
// with from, aspect.
std::string gaf(const std::string& id, const std::string& symbol, const std::string& goid) {
  return "SGD\t" + id + "\t" + symbol + "\tenables\t" + goid + "\tREF:1\tIEA\t\tF\n";
}

// Annotations of every protein of both networks, each identifier passed
// through `id`.
std::string annotations(std::string (*id)(const std::string&)) {
  std::string out = "!gaf-version: 2.2\n";
  const char* names[] = {"A1", "A2", "A3", "A4", "A5", "B1", "B2", "B3", "B4", "B5", "B6"};
  for (int k = 0; k < 11; ++k) {
    const std::string name = names[k];
    out += gaf(id(name), name, k % 2 == 0 ? "GO:0000021" : "GO:0000022");
  }
  return out;
}

std::string same(const std::string& name) { return name; }

void write_function_inputs(const TempDir& dir) {
  write_networks(dir);
  dir.write("s.txt", std::string(kSelfScores) + kCrossScores);
  dir.write("go.obo", kObo);
  dir.write("assoc.gaf", annotations(same));
  dir.write("ann.gaf", annotations(same));
}

Args function_args() {
  return {"--ontology", "go.obo", "--associations", "assoc.gaf",
          "a.txt",      "b.txt",  "s.txt",          "ann.gaf"};
}

// The function mode refuses files that would leave every functional
// similarity at 0, naming the file and what it holds.
TEST(Coverage, RefusesFunctionFilesThatAnnotateNothing) {
  struct Case {
    const char* what;
    const char* file;  // written with `text` over the valid inputs
    std::string text;
    std::string err;
  } cases[] = {
      {"an empty ontology", "go.obo", "format-version: 1.2\n",
       "meridox: go.obo: no term read: the file holds no [Term] stanza with a GO identifier\n"},
      {"an ontology in OWL", "go.obo",
       "<?xml version=\"1.0\"?>\n<rdf:RDF xmlns=\"http://purl.obolibrary.org/obo/go.owl#\">\n",
       "meridox: go.obo: no term read: the file holds no [Term] stanza with a GO identifier; it "
       "looks like XML (such as OWL), and meridox reads OBO\n"},
      {"a GAF given as the ontology", "go.obo", annotations(same),
       "meridox: go.obo: no term read: the file holds no [Term] stanza with a GO identifier; it "
       "looks like an annotation file (GAF), not an ontology\n"},
      {"association identifiers of another database", "assoc.gaf",
       annotations([](const std::string& n) { return "S00000" + n; }),
       "meridox: assoc.gaf: 5 identifiers (column 2) name no protein while the symbol beside it "
       "(column 3) names one of network A (A1, A2, A3, ...); these symbols name 5 of the 5 "
       "proteins of network A. The network names proteins by their symbols: map the identifiers "
       "to them with meridox-prep ids\n"
       "meridox: assoc.gaf: 6 identifiers (column 2) name no protein while the symbol beside it "
       "(column 3) names one of network B (B1, B2, B3, ...); these symbols name 6 of the 6 "
       "proteins of network B. The network names proteins by their symbols: map the identifiers "
       "to them with meridox-prep ids\n"
       "meridox: assoc.gaf: no line names a protein of the two networks with a term of the "
       "ontology, so no term has an annotated protein and the functional similarity of every "
       "pair would be 0; of its 11 lines with a term of the ontology, 11 identifiers name no "
       "protein (S00000A1, S00000A2, S00000A3, ...)\n"},
      {"annotations of network A only", "ann.gaf",
       annotations([](const std::string& n) { return n[0] == 'A' ? n : "9606." + n; }),
       "meridox: ann.gaf: 6 identifiers name no protein but name one of network B once a taxon "
       "prefix such as 4932. is removed (9606.B1, 9606.B2, 9606.B3, ...); they name 6 of the 6 "
       "proteins of network B. Identifiers are matched exactly, so such lines are left out: "
       "rename the identifiers with meridox-prep ids\n"
       "meridox: ann.gaf: no protein of network B is annotated, so the functional similarity of "
       "every pair would be 0; it annotates 5 of the 5 proteins of network A and 0 of the 6 of "
       "network B; of its 11 lines with a term of the ontology, 6 identifiers name no protein "
       "(9606.B1, 9606.B2, 9606.B3, ...)\n"},
      {"annotations whose terms the ontology lacks", "ann.gaf",
       gaf("A1", "A1", "GO:0099999") + gaf("B1", "B1", "GO:0099999"),
       "meridox: ann.gaf: no protein of network A or B is annotated, so the functional "
       "similarity of every pair would be 0; it annotates 0 of the 5 proteins of network A and 0 "
       "of the 6 of network B; none of its lines names a term the ontology holds\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_function_inputs(dir);
    dir.write(c.file, c.text);
    const RunResult r = run_program(MERIDOX_BIN, function_args(), dir.path());
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    expect_no_results(dir, c.what);
  }
}

// The default association and ontology files are named with the option that
// names another, whether they are missing or annotate nothing.
TEST(Coverage, DefaultFunctionFilesNameTheirOption) {
  TempDir dir;
  write_function_inputs(dir);
  const Args args = {"-C", "run", "a.txt", "b.txt", "s.txt", "ann.gaf"};
  RunResult r = run_program(MERIDOX_BIN, args, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "meridox: cannot open " + (dir.path() / "run/gene_ontology.1_2.obo").string() +
                       ": No such file or directory (the function mode's default ontology file, "
                       "looked for in the working folder; --ontology FILE names another); the "
                       "fourth file argument (" + (dir.path() / "ann.gaf").string() +
                       ") chose the function mode: without it, or if a shell pattern such as "
                       "*.txt put it there, meridox aligns by sequence alone\n");
  fs::create_directories(dir.path() / "run");
  dir.write("run/Communities_net1.txt", "");
  dir.write("run/Communities_net2.txt", "");
  dir.write("run/gene_ontology.1_2.obo", kObo);
  r = run_program(MERIDOX_BIN, args, dir.path());
  EXPECT_EQ(r.err, "meridox: cannot open " + (dir.path() / "run/intact.gene_assocs.txt").string() +
                       ": No such file or directory (the function mode's default association "
                       "file, looked for in the working folder; --associations FILE names "
                       "another)\n");
  dir.write("run/intact.gene_assocs.txt", "");
  r = run_program(MERIDOX_BIN, args, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "meridox: " + (dir.path() / "run/intact.gene_assocs.txt").string() +
                       ": no line names a protein of the two networks with a term of the "
                       "ontology, so no term has an annotated protein and the functional "
                       "similarity of every pair would be 0; none of its lines names a term the "
                       "ontology holds (the function mode's default association file, looked for "
                       "in the working folder; --associations FILE names another)\n");
}

// Annotation identifiers that miss a protein's name narrowly warn as score
// labels do, when they would annotate a tenth of a network's proteins.
TEST(Coverage, WarnsAboutAnnotationIdentifiersThatMissANameNarrowly) {
  TempDir dir;
  write_function_inputs(dir);
  dir.write("ann.gaf", annotations([](const std::string& n) { return n == "B6" ? "b6" : n; }));
  const RunResult r = run_program(MERIDOX_BIN, function_args(), dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "meridox: ann.gaf: 1 identifier names no protein but names one of network B only in "
            "another case (letter case matters) (b6); it would annotate 1 of the 6 proteins of "
            "network B that have no annotation. Identifiers are matched exactly, so such lines are "
            "left out: rename the identifiers with meridox-prep ids\n");
}

// The report gives the figures of every input, on standard error or in a
// file, and changes neither standard output nor the result files.
TEST(Coverage, ReportCountsWhatTheInputsCover) {
  TempDir dir;
  write_function_inputs(dir);
  // X1 names no protein; b6 is B6 in another case; B5 has no cross score.
  dir.write("s.txt", std::string(kSelfScores) + kCrossScores + "X1 X1 100\nX1 B1 20\nb6 A1 5\n");
  dir.write("ann.gaf", annotations(same) + gaf("Q9", "Q9", "GO:0000021"));
  const RunResult base = run_program(MERIDOX_BIN, function_args(), dir.path());
  ASSERT_EQ(base.status, 0) << base.err;
  EXPECT_EQ(base.err, "");
  const std::string nodes = dir.read(kNodes), edges = dir.read(kEdges);

  const std::string report =
      "network A a.txt: 5 proteins, 5 interactions\n"
      "network B b.txt: 6 proteins, 5 interactions\n"
      "scores s.txt: self-scores for 5 of the 5 proteins of network A and 6 of the 6 of "
      "network B\n"
      "scores s.txt: positive cross scores for 5 of the 5 proteins of network A and 5 of the 6 "
      "of network B\n"
      "scores s.txt: its labels name 5 of the 5 proteins of network A and 6 of the 6 of network "
      "B as written; 2 labels name no protein (X1, b6)\n"
      "scores s.txt: 1 of the labels naming no protein name one of network B only in another "
      "case (letter case matters) (b6): 1 proteins reached, 0 of them named by no label as "
      "written\n"
      "ontology go.obo: 3 terms\n"
      "associations assoc.gaf: proteins counted per namespace: 0 cellular component, 11 "
      "molecular function, 0 biological process\n"
      "annotations ann.gaf: annotated 5 of the 5 proteins of network A and 6 of the 6 of "
      "network B\n"
      "annotations ann.gaf: 12 lines with a term of the ontology; 1 identifier names no protein "
      "(Q9)\n";
  Args args = function_args();
  args.insert(args.begin(), "--report=cover.txt");
  RunResult r = run_program(MERIDOX_BIN, args, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, base.out);
  EXPECT_EQ(dir.read("cover.txt"), report);
  EXPECT_EQ(dir.read(kNodes), nodes);
  EXPECT_EQ(dir.read(kEdges), edges);

  // On standard error, each line as a message.
  args[0] = "--report";
  r = run_program(MERIDOX_BIN, args, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, base.out);
  std::string prefixed;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) prefixed += "meridox: " + line + "\n";
  EXPECT_EQ(r.err, prefixed);
}

// The report of a refused run comes before the refusal, so that the figures
// are there when they are needed most.
TEST(Coverage, ReportComesBeforeARefusal) {
  TempDir dir;
  write_networks(dir);
  dir.write("s.txt", kSelfScores);
  const RunResult r =
      run_program(MERIDOX_BIN, {"-q", "--report", "a.txt", "b.txt", "s.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "meridox: network A a.txt: 5 proteins, 5 interactions\n"
            "meridox: network B b.txt: 6 proteins, 5 interactions\n"
            "meridox: scores s.txt: self-scores for 5 of the 5 proteins of network A and 6 of the "
            "6 of network B\n"
            "meridox: scores s.txt: positive cross scores for 0 of the 5 proteins of network A "
            "and 0 of the 6 of network B\n"
            "meridox: scores s.txt: its labels name 5 of the 5 proteins of network A and 6 of "
            "the 6 of network B as written; 0 labels name no protein\n"
            "meridox: s.txt: no protein of network A has a positive score with a protein of "
            "network B, so every aligned pair would score 0; its labels name 5 of the 5 proteins "
            "of network A and 6 of the 6 of network B as written, and every label names one of "
            "them\n");
}

// The bundled example, in both modes: the same bytes with and without the
// report, and not a word on standard error without it.
TEST(Coverage, ExampleRunsAreUnchangedByTheReport) {
  const fs::path example = fs::path(SOURCE_DIR) / "example";
  const Args inputs[] = {
      {(example / "network_a.txt").string(), (example / "network_b.txt").string(),
       (example / "scores.txt").string()},
      {"--ontology", (example / "gene_ontology.1_2.obo").string(), "--associations",
       (example / "intact.gene_assocs.txt").string(), (example / "network_a.txt").string(),
       (example / "network_b.txt").string(), (example / "scores.txt").string(),
       (example / "annotations.gaf").string()},
  };
  for (const Args& args : inputs) {
    TempDir plain, reported;
    for (const TempDir* dir : {&plain, &reported}) {
      dir->write("Communities_net1.txt", "");
      dir->write("Communities_net2.txt", "");
    }
    Args with_report = args;
    with_report.push_back("--report=r.txt");
    const RunResult base = run_program(MERIDOX_BIN, args, plain.path());
    const RunResult r = run_program(MERIDOX_BIN, with_report, reported.path());
    ASSERT_EQ(base.status, 0) << base.err;
    EXPECT_EQ(base.err, "");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, base.out);
    EXPECT_EQ(reported.read(kNodes), plain.read(kNodes));
    EXPECT_EQ(reported.read(kEdges), plain.read(kEdges));
    EXPECT_NE(reported.read("r.txt").find("proteins of network A"), std::string::npos);
  }
}

}  // namespace
