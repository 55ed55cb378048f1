// End-to-end runs of the function mode on small fixture files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.hpp"

using testing_support::run_program;
using testing_support::TempDir;
using Args = std::vector<std::string>;

namespace {

// Two molecular function terms, GO:0000021 and GO:0000022, stand directly under the root
// GO:0003674. The process term GO:0000033 is tied to that same root by a part_of link across
// namespaces, which SimilarityAboveOneStopsWithMessage depends on.
const char* const kObo =
    "format-version: 1.2\n\n"
    "[Term]\nid: GO:0003674\nname: molecular_function\nnamespace: molecular_function\n\n"
    "[Term]\nid: GO:0000021\nname: m1\nnamespace: molecular_function\nis_a: GO:0003674\n\n"
    "[Term]\nid: GO:0000022\nname: m2\nnamespace: molecular_function\nis_a: GO:0003674\n\n"
    "[Term]\nid: GO:0000033\nname: b3\nnamespace: biological_process\n"
    "relationship: part_of GO:0003674\n\n";

// One tab-separated association line. The protein fills the second and third columns and the term
// the fifth, so the empty fourth column between them has to stay.
std::string assoc(const std::string& protein, const std::string& goid) {
  return "DB\t" + protein + "\t" + protein + "\t\t" + goid + "\tREF\tIEA\n";
}

// Two networks of three proteins, scores, and empty communities files (so
// that no community finder is needed).
void write_inputs(const TempDir& dir) {
  // Both networks are chains of three proteins.
  dir.write("a.txt", "A1\tA2\nA2\tA3\n");
  dir.write("b.txt", "B1\tB2\nB2\tB3\n");
  // All six proteins have a self-score, so no warning about missing ones disturbs the tests that
  // expect an empty error text.
  dir.write("scores.txt",
            "A1 A1 10\nA2 A2 10\nA3 A3 10\nB1 B1 10\nB2 B2 10\nB3 B3 10\n"
            "A1 B1 8\nA2 B2 6\nA3 B3 4\nA1 B2 1\n");
  dir.write("Communities_net1.txt", "");
  dir.write("Communities_net2.txt", "");
  dir.write("gene_ontology.1_2.obo", kObo);
}

TEST(FunctionMode, LoadsOntologyAndAnnotationsAfterNormalisation) {
  TempDir dir;
  write_inputs(dir);
  // The association file covers four proteins and the annotation file below only two of them, so
  // the two inputs differ in this run.
  dir.write("intact.gene_assocs.txt", assoc("A1", "GO:0000021") + assoc("B1", "GO:0000021") +
                                          assoc("A2", "GO:0000022") + assoc("B3", "GO:0000022"));
  dir.write("annotations.txt", assoc("A1", "GO:0000021") + assoc("B1", "GO:0000021"));
  auto r = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt", "annotations.txt"}, dir.path());
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  // A search from the back that may only match at position 0 tests how the output starts.
  EXPECT_EQ(r.out.rfind("MERIDOX alignment using protein sequence and function similarity \n", 0), 0u);
  // The three messages must follow the end of normalisation directly, with nothing between them.
  EXPECT_NE(r.out.find("Done normalizing matrix\nFinish reading ontology\n"
                       "Finish adding protein annociations\nadding function similarity\n"),
            std::string::npos)
      << r.out;

  // Three file arguments: the sequence mode needs no ontology and prints none of it.
  std::filesystem::remove(dir.path() / "gene_ontology.1_2.obo");
  // Runs in the same folder with the ontology gone. Success shows that the fourth argument alone
  // decides whether it is needed.
  auto seq = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt"}, dir.path());
  EXPECT_EQ(seq.status, 0);
  EXPECT_EQ(seq.out.find("ontology"), std::string::npos);
  EXPECT_EQ(seq.out.find("annociations"), std::string::npos);
}

// Takes away one of the three function mode files at a time. The two default files get a hint
// naming the option that replaces them, and the ontology's also explains how the mode was chosen.
// The annotation file was named by the user and gets no hint.
TEST(FunctionMode, MissingInputFilesStopBeforeAnything) {
  struct Case {
    const char* missing;
    const char* hint;
  } cases[] = {
      {"gene_ontology.1_2.obo",
       " (the function mode's default ontology file, looked for in the working folder; "
       "--ontology FILE names another)" "; the fourth file argument (annotations.txt) chose the function mode: without it, or if a "
       "shell pattern such as *.txt put it there, meridox aligns by sequence alone"},
      {"intact.gene_assocs.txt",
       " (the function mode's default association file, looked for in the working folder; "
       "--associations FILE names another)"},
      {"annotations.txt", ""}};
  for (const Case& c : cases) {
    TempDir dir;
    write_inputs(dir);
    dir.write("intact.gene_assocs.txt", assoc("A1", "GO:0000021"));
    dir.write("annotations.txt", assoc("A1", "GO:0000021"));
    // All the files are written first and one is removed, so it is the only possible cause of the
    // failure.
    std::filesystem::remove(dir.path() / c.missing);
    auto r = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt", "annotations.txt"},
                         dir.path());
    EXPECT_EQ(r.status, 1) << c.missing;
    EXPECT_EQ(r.out, "") << c.missing;
    EXPECT_EQ(r.err, std::string("meridox: cannot open ") + c.missing +
                         ": No such file or directory" + c.hint + "\n");
  }
}

TEST(FunctionMode, SimilarityAboveOneStopsWithMessage) {
  // Three molecular function proteins (A1 and B1 on M1 and M2, A2 on the
  // root); the root also carries three process proteins through B3's link:
  // p of the root is 2 and the similarity of M1 and M2 about 1.7.
  TempDir dir;
  write_inputs(dir);
  std::string lines;
  // A1 and B1 carry both molecular function terms and A2 the root itself, which makes three
  // proteins. A3, B2 and B3 reach the root only through the part_of link, so it gathers six
  // proteins against a total of three, which is where the p of 2 comes from.
  for (const char* p : {"A1", "B1"}) lines += assoc(p, "GO:0000021") + assoc(p, "GO:0000022");
  lines += assoc("A2", "GO:0003674");
  for (const char* p : {"A3", "B2", "B3"}) lines += assoc(p, "GO:0000033");
  dir.write("intact.gene_assocs.txt", lines);
  // A1 and B1 get different terms here, so scoring that pair has to compare GO:0000021 with
  // GO:0000022.
  dir.write("annotations.txt", assoc("A1", "GO:0000021") + assoc("B1", "GO:0000022"));
  auto r = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt", "annotations.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("of GO:0000021 and GO:0000022 is above 1"), std::string::npos) << r.err;
  // The link of B3's term to a molecular function term is named as the cause.
  EXPECT_NE(r.err.find("the likely cause is the ontology gene_ontology.1_2.obo, which links terms "
                       "across namespaces: GO:0000033 (biological_process) to GO:0003674 "
                       "(molecular_function)\n"),
            std::string::npos)
      << r.err;
  // Unlike a missing file, this is found only while the similarities are being added, so the
  // earlier progress lines are already printed. No alignment file may follow them.
  EXPECT_TRUE(r.out.ends_with("adding function similarity\n")) << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "net1_net2.meridox.nodes_algn.txt"));
}

TEST(FunctionMode, OntologyAndAssociationsMayBeNamedOnTheCommandLine) {
  TempDir fixed;
  write_inputs(fixed);
  // The same lines serve as association file and as annotations, in the reference run and in the
  // one with named files.
  const std::string lines = assoc("A1", "GO:0000021") + assoc("B1", "GO:0000021") +
                            assoc("A2", "GO:0000022") + assoc("B2", "GO:0000022");
  fixed.write("intact.gene_assocs.txt", lines);
  fixed.write("annotations.txt", lines);
  const Args files = {"a.txt", "b.txt", "scores.txt", "annotations.txt"};
  auto reference = run_program(MERIDOX_BIN, files, fixed.path());
  ASSERT_EQ(reference.status, 0) << reference.err;

  // The same files elsewhere, named by options; the fixed names are absent.
  TempDir named;
  write_inputs(named);
  // write_inputs has put the default ontology here. Left in place, it would hide a run that
  // ignored the option.
  std::filesystem::remove(named.path() / "gene_ontology.1_2.obo");
  named.write("go/terms.obo", kObo);
  named.write("go/counts.gaf", lines);
  named.write("annotations.txt", lines);
  Args args = files;
  // One option takes its value as the next word and the other after an equals sign, so both
  // spellings are tried in a real run.
  args.insert(args.begin(), {"--ontology", "go/terms.obo", "--associations=go/counts.gaf"});
  auto r = run_program(MERIDOX_BIN, args, named.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // Equal output also means that the paths given by the options are not printed in it.
  EXPECT_EQ(r.out, reference.out);
  EXPECT_EQ(named.read("net1_net2.meridox.nodes_algn.txt"),
            fixed.read("net1_net2.meridox.nodes_algn.txt"));

  // A named file that is missing stops the run before anything is printed.
  std::filesystem::remove(named.path() / "go/counts.gaf");
  r = run_program(MERIDOX_BIN, args, named.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // A file named by option gets the bare reason, without the hint that goes with a missing default
  // file.
  EXPECT_EQ(r.err, "meridox: cannot open go/counts.gaf: No such file or directory\n");
}

}  // namespace
