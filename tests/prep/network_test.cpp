// meridox-prep network: BioGRID TAB3, PSI-MI TAB and STRING files to networks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "prep/network_formats.hpp"
#include "support/gzip_text.hpp"
#include "support/run_program.hpp"

namespace {

using testing_support::gzip;
using testing_support::run_program;
using testing_support::TempDir;
using Args = std::vector<std::string>;
namespace fs = std::filesystem;

// A line of `width` tab-separated columns, "-" where `set` gives nothing.
std::string columns(std::size_t width, const std::map<std::size_t, std::string>& set) {
  // Column numbers count from 0, and the loop stops at `width`, so an entry of `set` at or past it
  // is dropped without a word. columns(3, {{1, "x"}}) gives "-", "x" and "-" joined by tabs, with
  // no tab at the end.
  std::string line;
  for (std::size_t k = 0; k < width; ++k) {
    if (k > 0) line += '\t';
    auto it = set.find(k);
    // Only an absent key gives "-". An empty string in `set` stays an empty column, so a caller
    // that wants "-" leaves the key out or passes the dash itself.
    line += it == set.end() ? "-" : it->second;
  }
  return line + "\n";
}

// BioGRID TAB3 (37 columns): Entrez ids in 1-2, symbols in 7-8, the
// experimental system type in 12, organisms in 15-16, Swiss-Prot in 23 and
// 26, TrEMBL in 24 and 27.
std::string biogrid(const std::string& a, const std::string& b, const std::string& type,
                    const std::string& org_b, const std::string& trembl_b = "-") {
  // An empty `b` blanks only the Swiss-Prot column. The Entrez id is still "10" and the symbol
  // still "G", so such a line lacks a UniProt accession but counts as complete under --ids entrez
  // and --ids symbol. Interactor A carries two Swiss-Prot accessions and a TrEMBL one: the
  // expected outputs hold P1 and never X1 or Q1, which pins down that the first Swiss-Prot entry
  // wins.
  return columns(37, {{0, "1"}, {1, "10" + a}, {2, "10" + b}, {7, "G" + a}, {8, "G" + b},
                      {11, "Two-hybrid"}, {12, type}, {15, "9606"}, {16, org_b},
                      {23, "P" + a + "|X" + a}, {24, "Q" + a}, {26, b.empty() ? "-" : "P" + b},
                      {27, trembl_b}});
}

const std::string kBiogrid =
    "#BioGRID Interaction ID\tEntrez Gene Interactor A\tEntrez Gene Interactor B\n" +
    biogrid("1", "2", "physical", "9606") + biogrid("2", "1", "physical", "9606") +  // a repeat
    biogrid("1", "3", "genetic", "9606") + biogrid("1", "5", "physical", "10090") +
    biogrid("1", "", "physical", "9606", "Q9") +  // no Swiss-Prot: TrEMBL
    biogrid("1", "", "physical", "9606") +        // no UniProt accession at all
    biogrid("4", "4", "physical", "9606");        // self-interaction

// PSI-MI TAB 2.5 lines, and one of 2.7 (42 columns).
std::string mitab(const std::string& a, const std::string& b, const std::string& taxon_b,
                  const std::string& type, std::size_t width = 15) {
  // An empty `b` puts "-" in all three identifier columns of interactor B (1, 3 and 5), so the
  // line lacks a partner whichever --ids is asked for. Column 4 lists a short label before the
  // gene name, so a reader that took the first uniprotkb entry there would give P1_HUMAN where GP1
  // is expected.
  return columns(width,
                 {{0, "uniprotkb:" + a}, {1, b.empty() ? "-" : "uniprotkb:" + b},
                  {2, "intact:EBI-" + a}, {3, b.empty() ? "-" : "intact:EBI-" + b},
                  {4, "uniprotkb:" + a + "_HUMAN(shortlabel)|uniprotkb:G" + a + "(gene name)"},
                  {5, b.empty() ? "-" : "uniprotkb:G" + b + "(gene name)"}, {6, "psi-mi:\"MI:0018\"(two hybrid)"},
                  {9, "taxid:9606(human)|taxid:9606(Homo sapiens)"}, {10, taxon_b},
                  {11, type}, {14, "intact-miscore:0.56"}});
}

// Has to stay above kMitab: strings at namespace scope in one file are initialised in the order
// they are defined, and kMitab copies this one while it is being built.
const std::string kPhysical = "psi-mi:\"MI:0915\"(physical association)";
const std::string kMitab = "#ID(s) interactor A\tID(s) interactor B\n" +
                           mitab("P1", "P2", "taxid:9606(human)", kPhysical) +
                           mitab("P2", "P1", "taxid:9606(human)", kPhysical, 42) +
                           mitab("P1", "P3", "taxid:9606(human)", "psi-mi:\"MI:0208\"(genetic interaction)") +
                           mitab("P1", "P5", "taxid:10090(mouse)", kPhysical) +
                           mitab("P1", "", "taxid:9606(human)", kPhysical);

const std::string kString = "protein1 protein2 combined_score\n"
                            "9606.ENSP1 9606.ENSP2 900\n"
                            "9606.ENSP2 9606.ENSP1 900\n"
                            "9606.ENSP1 10090.ENSMUSP3 700\n"
                            "9606.ENSP3 9606.ENSP4 150\n";
// The same links with the detailed and the full columns.
const std::string kStringDetailed =
    "protein1 protein2 neighborhood fusion cooccurence coexpression experimental database "
    "textmining combined_score\n"
    "9606.ENSP1 9606.ENSP2 0 0 0 62 850 0 300 900\n"
    "9606.ENSP3 9606.ENSP4 0 0 0 0 0 0 150 150\n";
// The combined score is the last of 16 columns here and the last of 10 in the detailed file. The
// other channels hold different values, so a score taken from a fixed third column would be 0.
const std::string kStringFull =
    "protein1 protein2 neighborhood neighborhood_transferred fusion cooccurence homology "
    "coexpression coexpression_transferred experiments experiments_transferred database "
    "database_transferred textmining textmining_transferred combined_score\n"
    "9606.ENSP1 9606.ENSP2 0 0 0 0 0 62 0 850 0 0 0 300 0 900\n";

// One run of the program: its arguments, the whole of the expected standard output, and the part
// of the summary that depends on the options.
struct Case {
  Args args;
  std::string out;
  std::string counts;  // the end of the summary on standard error
};

// Each interaction line ends in exactly one count. With --physical and --taxon 9606 the seven
// BioGRID lines split into 3 written, 2 filtered out (the genetic one and the mouse one), 1
// without an accession and 1 repeat. With --ids symbol nothing is filtered or missing, but both
// lines with an empty partner become G1 and G, so the second of them is another repeat: 5 written
// and 2 repeats. The last row reads two files, so it skips two headers and finds its repeat across
// the files.
TEST(PrepNetwork, EveryFormatWithItsFilters) {
  TempDir dir;
  dir.write("biogrid.txt", kBiogrid);
  dir.write("mitab.txt", kMitab);
  dir.write("links.txt", kString);
  dir.write("links.gz", gzip(kString));
  dir.write("detailed.txt", kStringDetailed);
  dir.write("full.txt", kStringFull);
  const Case cases[] = {
      {{"network", "biogrid.txt", "--format", "biogrid"},
       "P1\tP2\nP1\tP3\nP1\tP5\nP1\tQ9\nP4\tP4\n",
       "skipped 1 header lines, 0 filtered out, 1 without the uniprot identifier, 1 repeats"},
      {{"network", "--format", "biogrid", "--physical", "--taxon", "9606", "biogrid.txt"},
       "P1\tP2\nP1\tQ9\nP4\tP4\n",
       "skipped 1 header lines, 2 filtered out, 1 without the uniprot identifier, 1 repeats"},
      {{"network", "--format", "biogrid", "--ids", "symbol", "biogrid.txt"},
       "G1\tG2\nG1\tG3\nG1\tG5\nG1\tG\nG4\tG4\n",
       "skipped 1 header lines, 0 filtered out, 0 without the symbol identifier, 2 repeats"},
      {{"network", "--format", "biogrid", "--ids", "entrez", "biogrid.txt"},
       "101\t102\n101\t103\n101\t105\n101\t10\n104\t104\n",
       "skipped 1 header lines, 0 filtered out, 0 without the entrez identifier, 2 repeats"},
      {{"network", "--format", "mitab", "mitab.txt"},
       "P1\tP2\nP1\tP3\nP1\tP5\n",
       "skipped 1 header lines, 0 filtered out, 1 without the uniprotkb identifier, 1 repeats"},
      {{"network", "--format", "mitab", "--physical", "--taxon", "9606", "mitab.txt"},
       "P1\tP2\n",
       "skipped 1 header lines, 2 filtered out, 1 without the uniprotkb identifier, 1 repeats"},
      {{"network", "--format", "mitab", "--ids", "intact", "mitab.txt"},
       "EBI-P1\tEBI-P2\nEBI-P1\tEBI-P3\nEBI-P1\tEBI-P5\n",
       "skipped 1 header lines, 0 filtered out, 1 without the intact identifier, 1 repeats"},
      {{"network", "--format", "mitab", "--ids", "gene", "mitab.txt"},
       "GP1\tGP2\nGP1\tGP3\nGP1\tGP5\n",
       "skipped 1 header lines, 0 filtered out, 1 without the gene identifier, 1 repeats"},
      {{"network", "--format", "string", "links.txt"},
       "ENSP1\tENSP2\nENSP1\tENSMUSP3\nENSP3\tENSP4\n",
       "skipped 1 header lines, 0 filtered out, 0 without the string identifier, 1 repeats"},
      {{"network", "--format", "string", "links.gz", "--taxon", "9606", "--min-score", "400"},
       "ENSP1\tENSP2\n",
       "skipped 1 header lines, 2 filtered out, 0 without the string identifier, 1 repeats"},
      {{"network", "--format", "string", "--ids", "full", "detailed.txt", "full.txt"},
       "9606.ENSP1\t9606.ENSP2\n9606.ENSP3\t9606.ENSP4\n",
       "skipped 2 header lines, 0 filtered out, 0 without the full identifier, 1 repeats"},
  };
  for (const Case& c : cases) {
    auto r = run_program(MERIDOX_PREP_BIN, c.args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // The failure label reads args[1] to args[3], so every row needs at least four arguments.
    EXPECT_EQ(r.out, c.out) << c.args[1] << " " << c.args[2] << " " << c.args[3];
    // The added newline ties the counts to the end of the summary line. Its beginning, with the
    // numbers of lines and proteins, is left to the next test.
    EXPECT_NE(r.err.find(c.counts + "\n"), std::string::npos) << r.err;
  }
}

// The 8 lines include the header. The 5 interactions name P1, P2, P3, P5, Q9 and P4, which makes 6
// proteins; P4 with itself is written like the others and also counted as the one
// self-interaction.
TEST(PrepNetwork, SelfInteractionsAreKeptAndCounted) {
  TempDir dir;
  dir.write("biogrid.txt", kBiogrid);
  auto r = run_program(MERIDOX_PREP_BIN, {"network", "--format", "biogrid", "biogrid.txt"},
                       dir.path());
  EXPECT_NE(r.err.find("meridox-prep: read 8 lines; wrote 5 interactions of 6 proteins "
                       "(1 self-interactions); "),
            std::string::npos)
      << r.err;
}

TEST(PrepNetwork, PsiMiValues) {
  using meridox::prep::mitab_value;
  // The entry is found by its database name, not by its place in the list.
  EXPECT_EQ(mitab_value("uniprotkb:P12345|intact:EBI-1", "intact"), "EBI-1");
  EXPECT_EQ(mitab_value("taxid:9606(human)|taxid:9606(Homo sapiens)", "taxid"), "9606");
  // The quotes come off but the colon inside them stays, so the value begins after the first colon
  // and not after the last.
  EXPECT_EQ(mitab_value("psi-mi:\"MI:0915\"(physical association)", "psi-mi"), "MI:0915");
  // The database name has to match whole, which rules out uniprotkbx, and an entry whose value is
  // "-" is passed over in favour of a later one.
  EXPECT_EQ(mitab_value("uniprotkbx:P1|uniprotkb:-|uniprotkb:P2", "uniprotkb"), "P2");
  // An empty string is the answer when no entry fits; callers have to take it as no identifier.
  EXPECT_EQ(mitab_value("-", "uniprotkb"), "");
  EXPECT_TRUE(meridox::prep::mitab_physical("psi-mi:\"MI:0407\"(direct interaction)"));
  EXPECT_FALSE(meridox::prep::mitab_physical("psi-mi:\"MI:0208\"(genetic interaction)"));
}

// In the first four rows the bad line follows good ones, so an empty standard output shows that
// nothing is written until the whole input has been read. The line numbers count the header:
// kBiogrid has 8 lines, hence f.txt:9.
TEST(PrepNetwork, BadLinesStopWithNothingWritten) {
  TempDir dir;
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"biogrid", kBiogrid + "1\t2\t3\n",
       "f.txt:9: expected at least 28 columns of BioGRID TAB3, found 3"},
      {"mitab", kMitab + "uniprotkb:P1\tuniprotkb:P2\n",
       "f.txt:7: expected at least 15 columns of PSI-MI TAB, found 2"},
      {"string", kString + "9606.ENSP1 9606.ENSP2 0 900\n",
       "f.txt:6: expected 3, 10 or 16 columns of STRING protein.links, found 4"},
      {"string", kString + "9606.ENSP1 9606.ENSP2 high\n",
       "f.txt:6: combined score is not a number: 'high'"},
      {"string", "ENSP1 ENSP2 900\n", "f.txt:1: protein ids must be TAXON.PROTEIN"},
  };
  for (const auto& [format, text, message] : cases) {
    // The same file is overwritten for each row, which is why all the messages name f.txt.
    dir.write("f.txt", text);
    auto r = run_program(MERIDOX_PREP_BIN, {"network", "--format", format, "f.txt"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "meridox-prep: " + message + "\n");
  }
  // Errors in the options end with status 2 and a pointer to --help, where errors in the data end
  // with status 1. f.txt still holds the last bad text from the loop above, so the complaint about
  // the options has to come before any about the file's contents.
  const std::pair<Args, std::string> usage[] = {
      {{"network", "f.txt"}, "network needs --format biogrid|mitab|string|plain"},
      {{"network", "--format", "tab", "f.txt"}, "unknown format tab (biogrid, mitab, string or plain)"},
      {{"network", "--format", "string", "--physical", "f.txt"},
       "--physical applies to biogrid and mitab"},
      {{"network", "--format", "mitab", "--min-score", "400", "f.txt"},
       "--min-score applies to string"},
      {{"network", "--format", "biogrid", "--ids", "gene", "f.txt"},
       "--ids gene does not fit this format"},
      {{"network", "--format", "biogrid", "--taxon", "human", "f.txt"},
       "--taxon needs a taxon number, such as 9606"},
  };
  for (const auto& [args, message] : usage) {
    auto r = run_program(MERIDOX_PREP_BIN, args, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "meridox-prep: " + message + "\ntry 'meridox-prep --help'\n");
  }
}

// A STRING file of over 2 MB, read in two halves on two threads, against a
// straightforward reading: each unordered pair once, in order of first
// appearance, with the counts of what was left out.
TEST(PrepNetwork, ManyLinksAsAStraightforwardReadingGivesThem) {
  std::string text = "protein1 protein2 combined_score\n";
  std::vector<std::pair<std::string, std::string>> order;
  std::set<std::pair<std::string, std::string>> seen;
  std::set<std::string> proteins;
  long filtered = 0, repeats = 0, selfs = 0;
  unsigned x = 11;
  // Steps the state and returns a number below 1000003. The state is unsigned, so the
  // multiplication wraps by definition, and with the fixed start each run builds the same file.
  // The low 8 bits are shifted away because in a generator of this kind they repeat after short
  // periods.
  auto next = [&] { return x = x * 1103515245u + 12345u, (x >> 8) % 1000003u; };
  const int kLines = 60000;
  for (int k = 0; k < kLines; ++k) {
    // Each draw has its own statement, which fixes their order. Only the second protein's taxon
    // varies, so testing `taxon` below is enough to know whether both ends are 9606.
    const std::string taxon = next() % 10 == 0 ? "10090" : "9606";
    const std::string a = "ENSP" + std::to_string(100000 + next() % 400);
    // Every fiftieth link joins a protein to itself. That makes 1200 such lines over only 400
    // names, so self-interactions are sure to repeat as well.
    const std::string b = k % 50 == 0 ? a : "ENSP" + std::to_string(100000 + next() % 400);
    const unsigned score = 150 + next() % 850;
    text += "9606." + a + " " + taxon + "." + b + " " + std::to_string(score) + "\n";
    // The filters come before the look-up in `seen`. If a filtered link were entered there, a
    // later good link of the same pair would be counted as a repeat and go missing from `order`. A
    // score of exactly 400 is kept.
    if (taxon != "9606" || score < 400) {
      ++filtered;
    } else if (!seen.insert(std::minmax(a, b)).second) {
      ++repeats;
    } else {
      // `seen` holds the pair sorted, so both directions meet in one entry, while `order` keeps
      // the direction of the first line, which is the one the program has to write.
      order.emplace_back(a, b);
      proteins.insert(a);
      proteins.insert(b);
      selfs += a == b;
    }
  }
  // A line takes at least 36 bytes, so 60000 lines give 2,160,000 bytes against the 2,097,152
  // needed. Fewer links or shorter names would soon fall below that, and the assertion then stops
  // the test instead of letting it pass without the two-thread reading.
  ASSERT_GT(text.size(), std::size_t{2} << 20);
  std::string expected;
  for (const auto& [a, b] : order) expected += a + "\t" + b + "\n";
  TempDir dir;
  dir.write("links.txt", text);
  auto r = run_program(MERIDOX_PREP_BIN,
                       {"network", "--format", "string", "--taxon", "9606", "--min-score", "400", "links.txt"},
                       dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // Compared as a plain truth value, so that a mismatch doesn't print two long texts.
  EXPECT_TRUE(r.out == expected);
  EXPECT_EQ(r.err, "meridox-prep: read " + std::to_string(kLines + 1) + " lines; wrote " +
                       std::to_string(order.size()) + " interactions of " + std::to_string(proteins.size()) +
                       " proteins (" + std::to_string(selfs) + " self-interactions); skipped 1 header lines, " +
                       std::to_string(filtered) + " filtered out, 0 without the string identifier, " +
                       std::to_string(repeats) + " repeats\n");
}

// Filters that keep nothing, and a --format that does not fit the file,
// end with status 1, say what took the lines away, and write nothing: an
// earlier -o file stays as it was.
TEST(PrepNetwork, NothingKeptIsRefusedWithWhatTookTheLines) {
  TempDir dir;
  dir.write("biogrid.txt", kBiogrid);
  // Both links are in taxon 4932 and score 900 and 400, so a minimum of 950 removes both of them
  // and another taxon number does too.
  dir.write("yeast.txt", "protein1 protein2 combined_score\n4932.YAL001C 4932.YAL002W 900\n"
                         "4932.YAL002W 4932.YBR003C 400\n");
  dir.write("header.txt", "protein1 protein2\n");
  // BioGRID lines are 37 columns wide, so they pass the check for at least 15 PSI-MI TAB columns;
  // only the lack of db:value identifiers gives the wrong format away. In the row with --taxon and
  // --physical the genetic line fails both filters but is counted once, under --taxon.
  const std::pair<Args, std::string> cases[] = {
      {{"network", "--format", "string", "--taxon", "559292", "yeast.txt"},
       "wrote no interaction: of 2 interaction lines, 2 left out by --taxon 559292 (the file's taxa are 4932)"},
      {{"network", "--format", "string", "--taxon", "4932", "--min-score", "950", "yeast.txt"},
       "wrote no interaction: of 2 interaction lines, 2 left out by --min-score"},
      {{"network", "--format", "mitab", "biogrid.txt"},
       "wrote no interaction: of 7 interaction lines, 7 without the uniprotkb identifier; the columns do "
       "not look like PSI-MI TAB, whose first two columns are db:value identifiers: is --format right?"},
      {{"network", "--format", "biogrid", "--taxon", "4932", "--physical", "biogrid.txt"},
       "wrote no interaction: of 7 interaction lines, 7 left out by --taxon 4932 (the file's taxa are 9606, 10090)"},
      {{"network", "--format", "string", "header.txt"},
       "wrote no interaction: the input holds no interaction line"},
  };
  for (const auto& [args, message] : cases) {
    // Written afresh before each run, so that the check further down speaks for this run alone.
    dir.write("kept.txt", "earlier\n");
    Args with_output = args;
    // The option goes in right after the command name, which has to stay the first argument.
    with_output.insert(with_output.begin() + 1, {"-o", "kept.txt"});
    auto r = run_program(MERIDOX_PREP_BIN, with_output, dir.path());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("meridox-prep: " + message + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(dir.read("kept.txt"), "earlier\n");
    // The four entries are the three inputs and kept.txt. A temporary output file left behind by a
    // refused run would make five.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 4);
  }
}

// PSI-MI TAB 2.6 and 2.7: column 36 marks an interaction found not to take
// place; such lines are left out and counted.
TEST(PrepNetwork, NegativeInteractionsAreLeftOut) {
  // Index 35 is column 36 counted from 1. `width` has to be at least 36, or columns() drops the
  // mark and the line looks like an ordinary one.
  auto line = [](const std::string& a, const std::string& b, const std::string& negative, std::size_t width) {
    return columns(width, {{0, "uniprotkb:" + a}, {1, "uniprotkb:" + b}, {9, "taxid:9606"}, {10, "taxid:9606"},
                           {11, kPhysical}, {35, negative}});
  };
  TempDir dir;
  // Covers the mark as the last column of 36 and in the middle of 42. Both "false" and "-" leave
  // the interaction in, so P1 with P2 and P3 with P4 remain and two lines are counted as negative.
  dir.write("mitab.txt", "#ID(s) interactor A\n" + line("P1", "P2", "false", 42) + line("P1", "P3", "true", 42) +
                             line("P2", "P3", "true", 36) + line("P3", "P4", "-", 36));
  auto r = run_program(MERIDOX_PREP_BIN, {"network", "--format", "mitab", "mitab.txt"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "P1\tP2\nP3\tP4\n");
  EXPECT_NE(r.err.find("skipped 1 header lines, 2 negative interactions, 0 filtered out, "), std::string::npos)
      << r.err;
  // A file whose only interaction is negative counts as nothing kept, so it gets the same refusal
  // and status 1 as filters that remove everything.
  dir.write("negative.txt", line("P1", "P3", "true", 42));
  r = run_program(MERIDOX_PREP_BIN, {"network", "--format", "mitab", "negative.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("wrote no interaction: of 1 interaction lines, 1 negative interactions\n"), std::string::npos)
      << r.err;
}

// Two names a line: '#' lines are dropped, and so is a first line whose
// names are in no other line (a header); isoforms and chains go on asking.
TEST(PrepNetwork, PlainFilesLoseTheirHeaderAndComments) {
  TempDir dir;
  // Tabs and spaces both separate names, and the 0.9 after the last pair is ignored.
  const std::string body = "P12345\tQ67890-2\nQ67890\tP12345-PRO_0000000001\n# a comment\nQ67890 A0A023GPI8 0.9\n";
  // The header comes after a comment here, so the first line that could be a header is the first
  // one not starting with '#'.
  dir.write("with_header.txt", "# yeast network\nprotein1 protein2\n" + body);
  // The leading empty line isn't counted: the file has five lines and the summary says 4. Taken
  // letter by letter, neither P12345 nor Q67890-2 is in any other line, so keeping this first pair
  // needs the names compared without their isoform and chain suffixes. Once trimmed, the second
  // pair is the first one reversed, which gives the 1 repeat.
  dir.write("without.txt", "\n" + body);
  // HLA-A is in both lines, which keeps the first from being taken for a header.
  dir.write("gene_names.txt", "NKX2-1\tHLA-A\nHLA-A\tP12345-2\n");
  // Hides the Case defined above within this test. `err` is the whole of standard error, so a
  // notice too many or too few fails the row.
  struct Case {
    Args args;
    std::string out;
    std::string err;
  } cases[] = {
      {{"network", "--format", "plain", "with_header.txt"},
       "P12345\tQ67890-2\nQ67890\tP12345-PRO_0000000001\nQ67890\tA0A023GPI8\n",
       "meridox-prep: took the first line (protein1 protein2) for a header: neither name is in any other line\n"
       "meridox-prep: read 6 lines; wrote 3 interactions of 5 proteins (0 self-interactions); skipped 1 header "
       "lines, 2 comment lines, 0 filtered out, 0 repeats\n"},
      {{"network", "--format", "plain", "--drop-isoforms", "without.txt"},
       "P12345\tQ67890\nQ67890\tA0A023GPI8\n",
       "meridox-prep: read 4 lines; wrote 2 interactions of 3 proteins (0 self-interactions); skipped 0 header "
       "lines, 1 comment lines, 0 filtered out, 1 repeats\n"},
      // Gene names with a dash are no isoforms.
      {{"network", "--format", "plain", "--drop-isoforms", "gene_names.txt"}, "NKX2-1\tHLA-A\nHLA-A\tP12345\n",
       "meridox-prep: read 2 lines; wrote 2 interactions of 3 proteins (0 self-interactions); skipped 0 header "
       "lines, 0 filtered out, 0 repeats\n"},
  };
  for (const Case& c : cases) {
    auto r = run_program(MERIDOX_PREP_BIN, c.args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args.back();
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
