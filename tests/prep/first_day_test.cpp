// A newcomer's mistakes with meridox-prep and the tools around meridox, and
// the files as the databases ship them: each case runs the real programs
// through the shell (for pipes and standard input) on small fixtures. A
// refusal ends with status 1, names the file and leaves the result file as
// it was; a warning comes only with its evidence, and the shipped example
// and real data draw none.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::find_on_path;
using testing_support::run_program;
using testing_support::RunResult;
using testing_support::TempDir;

// outfmt 6: qseqid sseqid pident length mismatch gapopen qstart qend sstart send evalue bitscore.
std::string hit(const std::string& q, const std::string& s, const std::string& evalue, const std::string& bits) {
  // Only the two names, the E-value in column 11 and the bit score in column 12 vary; the other
  // columns are fixed, so the outcome of a case cannot hang on them.
  return q + "\t" + s + "\t42.5\t120\t60\t2\t1\t120\t3\t122\t" + evalue + "\t" + bits + "\n";
}

// Hits of real searches, and the same with the E-value and bit score swapped.
const std::pair<std::string, std::string> kHits[] = {
    {"P1 P1", "1e-100 250"}, {"P1 Q1", "1e-20 80"}, {"Q1 Q1", "1e-120 260"},
    {"P2 P2", "0.0 300"},    {"P2 Q1", "2e-05 40"},
};
std::string hits(bool swapped) {
  std::string text;
  for (const auto& [pair, values] : kHits) {
    // Both strings of an entry hold two fields around a single blank. Swapped, the entry for P1
    // and Q1 puts 80 in column 11 and 1e-20 in column 12.
    const std::size_t space = pair.find(' '), gap = values.find(' ');
    const std::string evalue = values.substr(0, gap), bits = values.substr(gap + 1);
    text += hit(pair.substr(0, space), pair.substr(space + 1), swapped ? bits : evalue, swapped ? evalue : bits);
  }
  return text;
}

// A PSI-MI TAB 2.5 line (15 columns) between two UniProt accessions.
std::string mitab(const std::string& a, const std::string& b, const std::string& taxa) {
  std::string line = "uniprotkb:" + a + "\tuniprotkb:" + b;
  // k counts columns from 0, after the two accessions already written: 9 and 10 are the tenth and
  // eleventh columns, the taxa of the two interactors. The same taxon text goes into both, and the
  // remaining columns hold a dash.
  for (int k = 2; k < 15; ++k) line += "\t" + std::string(k == 9 || k == 10 ? taxa : "-");
  return line + "\n";
}

// A ZIP archive of the given files, as libarchive writes it in one pass
// (sizes after the data, as streamed archives have them).
std::string zip_of(const std::vector<std::pair<std::string, std::string>>& files) {
  // The buffer has a fixed 64 KiB and libarchive writes straight into it, so a fixture archive
  // must stay below that size.
  std::string bytes(std::size_t{1} << 16, '\0');
  std::size_t used = 0;
  struct archive* a = archive_write_new();
  archive_write_set_format_zip(a);
  // libarchive keeps the addresses of the buffer and of `used` and updates the count as it writes,
  // so neither may move or go away before the archive is closed.
  archive_write_open_memory(a, bytes.data(), bytes.size(), &used);
  for (const auto& [name, text] : files) {
    struct archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    // A name that ends in a slash becomes a folder entry; its text is empty, so no data follows
    // its header.
    archive_entry_set_filetype(e, name.back() == '/' ? AE_IFDIR : AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, static_cast<la_int64_t>(text.size()));
    archive_write_header(a, e);
    archive_write_data(a, text.data(), text.size());
    archive_entry_free(e);
  }
  // Closing writes the directory at the end of the ZIP file, so `used` is complete only after this
  // call and the shrinking must wait for it.
  archive_write_close(a);
  archive_write_free(a);
  bytes.resize(used);
  return bytes;
}

// Both networks have the same shape, a triangle with a fourth node attached to the third, so
// pairing equal numbers keeps all four edges.
const std::string kNetA = "A1\tA2\nA2\tA3\nA3\tA1\nA3\tA4\n";
const std::string kNetB = "B1\tB2\nB2\tB3\nB3\tB1\nB3\tB4\n";
// Self-scores are 100, and the cross scores of equal numbers fall from 90 to 60. The one rival, A1
// with B2 at 20, is far weaker, so the scores and the shape favour the same pairing.
const std::string kScores = "A1\tA1\t100\nA2\tA2\t100\nA3\tA3\t100\nA4\tA4\t100\nB1\tB1\t100\nB2\tB2\t100\n"
                            "B3\tB3\t100\nB4\tB4\t100\nA1\tB1\t90\nA2\tB2\t80\nA3\tB3\t70\nA4\tB4\t60\nA1\tB2\t20\n";
// A4 and B4 are left out, so these pairs cover the triangle's three edges but not the edge to the
// fourth node.
const std::string kPairs = "A1\tB1\t1\nA2\tB2\t1\nA3\tB3\t1\n";

// The fixtures every case finds in its folder.
void write_fixtures(const TempDir& dir) {
  dir.write("a.net", kNetA);
  dir.write("b.net", kNetB);
  dir.write("scores.txt", kScores);
  dir.write("pairs.txt", kPairs);
  dir.write("manifest.txt", "network a a.net\nnetwork b b.net\nscores a b scores.txt\n");
  dir.write("hits.tsv", hits(false));
  dir.write("swapped.tsv", hits(true));
  // With --min-score 700 the line scored 900 stays and the one scored 150 goes. The expected
  // output, P1 and P2, also shows that the taxon prefix is removed from the names.
  dir.write("links.txt", "protein1 protein2 combined_score\n9606.P1 9606.P2 900\n9606.P2 9606.P3 150\n");
  // The folder entry must not count as a file: this archive is read as one of a single file, while
  // two.zip is refused.
  dir.write("plain.zip", zip_of({{"folder/", ""}, {"BIOGRID-ALL.tab3.txt", "P1 P2\nP2 P3\n"}}));
  dir.write("two.zip", zip_of({{"BIOGRID-ORGANISM-Homo_sapiens.txt", "P1 P2\n"}, {"BIOGRID-ORGANISM-Mus.txt", "P3 P4\n"}}));
  // Just the first 60 bytes are kept, so the directory at the end of the archive is gone.
  dir.write("cut.zip", zip_of({{"links.txt", std::string(5000, 'x')}}).substr(0, 60));
  // A first line repeated later, reversed, is an interaction, not a header.
  dir.write("repeat.net", "P1 P2\nP3 P4\nP2 P1\n");
  // Neither name of the first line comes back in a later line, unlike in repeat.net; the tool
  // reports it as a header and two interactions remain.
  dir.write("header.net", "protein1 protein2\nP1 P2\nP2 P3\n");
  dir.write("vt.tsv", hit("P1", "P1", "0.0", "200") + hit("P1\vX", "P2", "1e-9", "50"));
  // The carriage return sits inside a name on the second line, not at a line end, so it cannot
  // pass for part of a CRLF ending.
  dir.write("cr.mitab", mitab("P1", "P2", "taxid:9606") + mitab("P3\rX", "P1", "taxid:9606"));
  dir.write("notaxon.mitab", mitab("P1", "P2", "-") + mitab("P2", "P3", "-"));
  // The explicit length of 14 is needed because the text holds a NUL byte: built from the literal
  // alone, the string would end after P1.
  dir.write("nul.net", std::string("P1\0X\tP2\nP2\tP3\n", 14));
  dir.write("comment.net", "#source: a download\nP1 P2\n");
  dir.write("map.txt", "P1 Q1\nP2 Q2\nP3 Q3\n");
  dir.write("hash.map", "P1 #Q1\nP2 Q2\n");
  // A tab separates the columns here, so the blank in TWO WORDS belongs to the name and reaches
  // the output check when --reverse turns Q1 into it.
  dir.write("blank.idmapping", "Q1\tGene_Name\tTWO WORDS\nQ2\tGene_Name\tG2\n");
  dir.write("q.net", "Q1\tQ2\n");
  dir.write("gene.gaf", "!gaf-version: 2.2\nDB\tQ1\tS\tenables\tGO:0000001\tREF\tIDA\t\tF\t\t\tprotein\ttaxon:9606\t1\tDB\t\t\n");
  // Each accession has two lines of different types, so without --type both map to two names and
  // count as ambiguous. That leaves nothing to rename and brings the hint about the second column.
  dir.write("idmapping.dat", "P60010\tGene_Name\tACT1\nP60010\tGeneID\t850504\nP00546\tGene_Name\tCDC28\n"
                             "P00546\tSTRING\t4932.YBR160W\n");
  dir.write("accessions.net", "P60010\tP00546\n");
  // Gives the refused runs a result file to preserve; the loop over the cases compares its text
  // afterwards.
  dir.write("out.txt", "earlier\n");
  // A folder where an output file is asked for, for the cases that expect "Is a directory".
  fs::create_directory(dir.path() / "folder");
}

struct Case {
  const char* what;
  std::string command;                 // run by sh in the fixtures' folder: $PREP, $EVAL, ... name the programs
  // The table expects 0 for success, also when a warning is printed, 1 for input or output that is
  // refused, and 2 for options that contradict each other or are out of scale.
  int status;
  std::vector<std::string> err_has;    // texts standard error holds (the first: its whole first line, when it ends in \n)
  std::vector<std::string> err_lacks;  // texts it must not hold
  std::string out = "*";               // standard output; "*": any
  std::string same_out_as = "";        // a command whose standard output this one's must equal
};

RunResult shell(const TempDir& dir, const std::string& command) {
  // The assignments end in a semicolon, so the shell has set them before it expands $PREP in the
  // command. Written as a prefix of that command, they would take effect too late for the
  // expansion.
  const std::string programs = std::string("PREP='") + MERIDOX_PREP_BIN + "' EVAL='" + MERIDOX_EVAL_BIN +
                               "' REFINE='" + MERIDOX_REFINE_BIN + "' MULTI='" + MERIDOX_MULTI_BIN +
                               "' MERIDOX='" + MERIDOX_BIN + "'; ";
  return run_program("/bin/sh", {"-c", programs + command}, dir.path());
}

TEST(FirstDay, EachMistakeGetsItsMessageAndEachShippedFormIsRead) {
  // Shared by the run under test and its reference run, so that the two differ only in where the
  // pairs come from and where the result goes.
  const std::string refine_args = "a.net b.net scores.txt --moves 20 -q";
  // The counts follow from the swapped hits. Column 12 then holds 1e-100, 1e-20, 1e-120, 0.0 and
  // 2e-05: all five are below 1, and four have a negative exponent, 0.0 being the exception. The
  // self-scores of P1 (1e-100) and Q1 (1e-120) are below their cross score 1e-20, and that of P2
  // (0.0) is below 2e-05, hence 3 of 3.
  const std::string swapped_warning =
      "meridox-prep: column 12 (bitscore) looks like E-values, not bit scores: 5 of 5 hits score below 1, 4 are "
      "written with a negative exponent (such as 1e-100), 3 of 3 self-scores are below a cross score of the "
      "protein; the standard format (12 columns) has the E-value in column 11 and the bit score in column 12: "
      "for another order, name the columns with --columns as given to the search program (or score these "
      "E-values with --evalue)\n";
  // Commands with "-o -" go on to test that no file named "-" exists, since output sent to such a
  // file would otherwise leave the exit status at 0. Piped cases name a second command that reads
  // or writes ordinary files, and its output serves as the expected text, so no alignment is
  // written out here. Cases refused before any work also expect empty standard output.
  const Case cases[] = {
      // Scores: the E-value column taken for bit scores, and the other way round.
      {"swapped columns", "$PREP scores swapped.tsv", 0, {swapped_warning}, {}},
      {"bit scores as E-values", "$PREP scores --evalue swapped.tsv -o out.txt", 0,
       {"meridox-prep: column 11 (evalue) looks like bit scores, not E-values: 5 of 5 hits have a value of 1 or "
        "more (a score of 0), 3 of 3 self-scores are 0;"},
       {}},
      {"real hits", "$PREP scores hits.tsv && $PREP scores --evalue hits.tsv", 0, {}, {"looks like"}},
      // STRING's scale.
      {"--min-score on the 0-1 scale", "$PREP network --format string --min-score 0.7 links.txt -o out.txt", 2,
       {"meridox-prep: --min-score 0.7 is below 1, but STRING's combined scores run from 0 to 1000 (400 is medium "
        "confidence, 700 high): for 0.7 on a 0-1 scale, give --min-score 700\n"},
       {}},
      {"--min-score on STRING's scale", "$PREP network --format string --min-score 700 links.txt", 0, {}, {},
       "P1\tP2\n"},
      // ZIP archives as BioGRID and IntAct ship them, from a file or a pipe.
      {"ZIP of one file", "$PREP network --format plain plain.zip", 0, {}, {}, "P1\tP2\nP2\tP3\n"},
      {"ZIP on standard input", "cat plain.zip | $PREP network --format plain -", 0, {}, {}, "P1\tP2\nP2\tP3\n"},
      {"ZIP of two files", "$PREP network --format plain two.zip -o out.txt", 1,
       {"meridox-prep: two.zip: a ZIP archive of several files (BIOGRID-ORGANISM-Homo_sapiens.txt, then "
        "BIOGRID-ORGANISM-Mus.txt); meridox-prep reads an archive of one file: unpack it (unzip two.zip) and "
        "name the file to convert\n"},
       {}},
      {"ZIP cut short", "$PREP network --format plain cut.zip -o out.txt", 1,
       {"meridox-prep: cut.zip: damaged or cut ZIP archive ("}, {}},
      {"ZIP to meridox", "$MERIDOX plain.zip b.net scores.txt", 1,
       {"plain.zip: a ZIP archive; meridox reads plain or gzip files: unpack it (unzip "}, {}},
      // "-": standard input of the tools, standard output of -o; a file name to meridox.
      {"prep -o -", "$PREP network --format plain -o - a.net && test ! -e ./-", 0, {}, {}, kNetA},
      {"standard input named twice", "$PREP ids --input network --mapping - - < map.txt", 2,
       {"meridox-prep: '-' (standard input) is named twice, but standard input can be read once\n"}, {}},
      {"eval from a pipe", "cat a.net | $EVAL - b.net pairs.txt", 0, {}, {}, "*", "$EVAL a.net b.net pairs.txt"},
      {"eval pairs on standard input", "$EVAL a.net b.net - < pairs.txt", 0, {}, {}, "*",
       "$EVAL a.net b.net pairs.txt"},
      {"refine pairs from a pipe, -o -", "cat pairs.txt | $REFINE " + refine_args + " - -o - && test ! -e ./-", 0,
       {}, {}, "*", "$REFINE " + refine_args + " pairs.txt"},
      {"multi -o -", "$MULTI --sequence-only manifest.txt -o - && test ! -e ./-", 0, {}, {}, "*",
       "$MULTI -q --sequence-only manifest.txt -o c.txt && cat c.txt"},
      {"meridox keeps - a file name", "$MERIDOX - b.net scores.txt < a.net", 1, {" -: No such file or directory"},
       {}},
      // Outputs checked before the work, named as given.
      {"eval --svg into a missing folder", "$EVAL a.net b.net pairs.txt --svg nofolder/x.svg", 1,
       {"meridox-eval: cannot write nofolder/x.svg: No such file or directory\n"}, {".tmp"}, ""},
      {"eval --graphml onto a folder", "$EVAL a.net b.net pairs.txt --graphml folder", 1,
       {"meridox-eval: cannot write folder: Is a directory\n"}, {}, ""},
      {"refine -o into a missing folder", "$REFINE " + refine_args + " pairs.txt -o nofolder/r.txt", 1,
       {"meridox-refine: cannot write nofolder/r.txt: No such file or directory\n"}, {"start:"}, ""},
      {"refine --edges into a missing folder", "$REFINE " + refine_args + " pairs.txt --edges nofolder/e.txt", 1,
       {"meridox-refine: cannot write nofolder/e.txt: No such file or directory\n"}, {}, ""},
      {"multi -o into a missing folder", "$MULTI --sequence-only manifest.txt -o nofolder/c.txt", 1,
       {"meridox-multi: cannot write nofolder/c.txt: No such file or directory\n"}, {}, ""},
      {"multi --edges onto a folder", "$MULTI --sequence-only manifest.txt -o c.txt --edges folder", 1,
       {"meridox-multi: cannot write folder: Is a directory\n"}, {}, ""},
      {"prep -o onto a folder", "$PREP network --format plain a.net -o folder", 1,
       {"meridox-prep: cannot write folder: Is a directory\n"}, {}, ""},
      // The plain format's header guess.
      {"a repeated first line", "$PREP network --format plain repeat.net", 0,
       {"; skipped 0 header lines, 0 filtered out, 1 repeats\n"}, {"header:"}, "P1\tP2\nP3\tP4\n"},
      {"a header line", "$PREP network --format plain header.net", 0,
       {"meridox-prep: took the first line (protein1 protein2) for a header"}, {}, "P1\tP2\nP2\tP3\n"},
      // Names the readers would split or refuse.
      {"vertical tab in a name", "$PREP scores vt.tsv -o out.txt", 1,
       {"meridox-prep: vt.tsv:2: the name 'P1\\vX' holds a vertical tab, which meridox's readers take for white "
        "space: it would be read as two names\n"},
       {}},
      {"carriage return in a name", "$PREP network --format mitab cr.mitab -o out.txt", 1,
       {"meridox-prep: cr.mitab:2: the name 'P3\\rX' holds a carriage return"}, {}},
      {"blank in a mapped name",
       "$PREP ids --input network --mapping blank.idmapping --type Gene_Name --reverse q.net -o out.txt",
       1, {"meridox-prep: q.net:1: the name 'TWO WORDS' holds a blank"}, {}},
      {"blank in a mapped GAF name",
       "$PREP ids --input gaf --mapping blank.idmapping --type Gene_Name --reverse gene.gaf -o out.txt", 1,
       {"meridox-prep: gene.gaf:2: the name 'TWO WORDS' holds a blank"}, {}},
      {"NUL in a kept name", "$PREP ids --input network --mapping map.txt --keep-unmapped nul.net -o out.txt", 1,
       {"meridox-prep: nul.net:1: the name 'P1\\x00X' holds a NUL byte, which meridox's readers refuse in a name\n"},
       {}},
      {"# line of a network renamed", "$PREP ids --input network --mapping map.txt comment.net", 0, {}, {"#"},
       "Q1\tQ2\n"},
      {"# first name from the mapping", "$PREP ids --input network --mapping hash.map comment.net -o out.txt", 1,
       {"meridox-prep: comment.net:2: the first name '#Q1' begins with '#'"}, {}},
      // Messages with their real cause.
      {"idmapping.dat without --type",
       "$PREP ids --input network --mapping idmapping.dat accessions.net -o out.txt", 1,
       {"meridox-prep: no name of the input has an unambiguous mapping in idmapping.dat (2 names mapped to several "
        "names (--ambiguous first takes the first of them); its lines have three columns, as UniProt's "
        "idmapping.dat (ACCESSION TYPE ID) has, and their second column holds Gene_Name, GeneID, STRING, ...: is "
        "--type needed?)\n"},
       {"such as ;"}},
      {"--taxon on lines without a taxon", "$PREP network --format mitab --taxon 9606 notaxon.mitab -o out.txt", 1,
       {"meridox-prep: wrote no interaction: of 2 interaction lines, 2 left out by --taxon 9606 (2 of them name no "
        "taxon for an interactor)\n"},
       {"taxa are"}},
  };
  for (const Case& c : cases) {
    // A new folder for each case keeps a file written by one command, such as c.txt or out.txt,
    // from helping or hiding the result of the next.
    TempDir dir;
    write_fixtures(dir);
    const RunResult r = shell(dir, c.command);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    for (const std::string& text : c.err_has) EXPECT_NE(r.err.find(text), std::string::npos) << c.what << ": " << r.err;
    for (const std::string& text : c.err_lacks) EXPECT_EQ(r.err.find(text), std::string::npos) << c.what << ": " << r.err;
    if (c.out != "*") {
      EXPECT_EQ(r.out, c.out) << c.what;
    }
    if (!c.same_out_as.empty()) {
      // Runs second and in the same folder, so it sees what the first command left there. It must
      // succeed and print something, or two empty outputs would pass as equal.
      const RunResult expected = shell(dir, c.same_out_as);
      EXPECT_EQ(expected.status, 0) << c.what << ": " << expected.err;
      EXPECT_NE(expected.out, "") << c.what;
      EXPECT_EQ(r.out, expected.out) << c.what;
    }
    if (c.status != 0) {
      // Checked for each refused command, including those that do not name out.txt.
      EXPECT_EQ(dir.read("out.txt"), "earlier\n") << c.what;
      // A name holding ".tmp." would be an unfinished output that the refused run left behind.
      for (const auto& e : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename().string().find(".tmp."), std::string::npos) << c.what << ": " << e.path();
      }
    }
  }
}

// An archive as the zip tool writes it (sizes before the data), when the
// tool is installed.
TEST(FirstDay, ZipToolArchives) {
  if (find_on_path("zip").empty()) GTEST_SKIP() << "zip is not installed";
  TempDir dir;
  dir.write("links.txt", "P1 P2\nP2 P3\n");
  ASSERT_EQ(run_program("/bin/sh", {"-c", "zip -q links.zip links.txt"}, dir.path()).status, 0);
  // Called directly, without a shell, because this case needs neither a pipe nor a variable.
  const RunResult r = run_program(MERIDOX_PREP_BIN, {"network", "--format", "plain", "links.zip"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "P1\tP2\nP2\tP3\n");
}

// The warnings stay silent on the shipped example and, where present, the
// real data: its networks through the plain format, its bit scores as
// tabular hits of three columns.
TEST(FirstDay, NoWarningOnTheShippedData) {
  const fs::path example = fs::path(SOURCE_DIR) / "example";
  const fs::path data = SHARED_DATA;
  std::vector<std::pair<std::vector<std::string>, fs::path>> runs = {
      {{"network", "--format", "plain"}, example / "network_a.txt"},
      {{"network", "--format", "plain"}, example / "network_b.txt"},
      {{"scores", "--columns", "qseqid sseqid bitscore"}, example / "scores.txt"},
  };
  // The yeast-noise folder stands for the whole set: the sc-hs files are not looked for
  // separately, so a set that lacks them fails in the loop and is not skipped.
  if (!data.empty() && fs::exists(data / "yeast-noise")) {
    runs.push_back({{"network", "--format", "plain"}, data / "yeast-noise/syeast0.net"});
    runs.push_back({{"network", "--format", "plain"}, data / "yeast-noise/syeast25.net"});
    runs.push_back({{"network", "--format", "plain"}, data / "sc-hs/sc.net"});
    runs.push_back({{"network", "--format", "plain"}, data / "sc-hs/hs.net"});
    runs.push_back({{"scores", "--columns", "qseqid sseqid bitscore"}, data / "yeast-noise/scores.txt"});
  }
  TempDir dir;
  for (auto& [args, file] : runs) {
    // The input path comes from the example or the shared data, while out.txt is relative and so
    // lands in the temporary folder, where each run replaces the result of the one before.
    args.push_back(file.string());
    args.insert(args.end(), {"-o", "out.txt"});
    const RunResult r = run_program(MERIDOX_PREP_BIN, args, dir.path());
    EXPECT_EQ(r.status, 0) << file << ": " << r.err;
    // Fragments of the messages on swapped columns, guessed headers, refused names and taxa;
    // matching a fragment keeps the check valid for any counts or names inside the message.
    for (const char* text : {"looks like", "for a header", "the name", "taxa"}) {
      EXPECT_EQ(r.err.find(text), std::string::npos) << file << ": " << r.err;
    }
  }
  // Comes last so that the runs on the example are checked in any case; a failure recorded above
  // still counts as a failure after the skip.
  if (data.empty() || !fs::exists(data / "yeast-noise")) GTEST_SKIP() << "no real data in " << data;
}

}  // namespace
