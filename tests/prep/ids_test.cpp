// meridox-prep ids: networks, scores and GAF files renamed through the
// mapping files as downloaded (two columns, UniProt's idmapping.dat,
// STRING's protein.aliases).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/gzip_text.hpp"
#include "support/run_program.hpp"

namespace {

using testing_support::gzip;
using testing_support::run_program;
using testing_support::TempDir;
using Args = std::vector<std::string>;

// idmapping.dat: ACCESSION, identifier type, identifier. TUB1 names two accessions.
const std::string kIdmapping =
    "P60010\tGene_Name\tACT1\nP60010\tGeneID\t850504\nP00546\tGene_Name\tCDC28\n"
    "P00546\tSTRING\t4932.YBR160W\nP09733\tGene_Name\tTUB1\nQ00001\tGene_Name\tTUB1\n";
// protein.aliases: STRING id, alias, sources.
const std::string kAliases =
    "#string_protein_id\talias\tsource\n"
    "4932.YAL001C\tP34758\tUniProt_AC Ensembl_UniProt\n"
    "4932.YAL001C\tTFC3\tBLAST_UniProt_GN_Name Ensembl_gene\n"
    "4932.YAL002W\tP32608\tUniProt_AC\n"
    "4932.YAL002W\tVPS8\tBLAST_UniProt_GN_Name\n";
// GAF 2.2: 17 tab-separated columns; column 2 is the DB Object ID.
const std::string kGafHeader = "!gaf-version: 2.2\n!generated-by: SGD\n";
// Fills all 17 columns, varying only the object ID (column 2) and the term (column 5). Columns 8,
// 16 and 17 are empty, and columns 10 and 11 contain spaces, so a reader must split at tabs alone
// to keep the columns in place.
std::string gaf(const std::string& id, const std::string& term) {
  return "SGD\t" + id + "\tTFC3\tenables\t" + term +
         "\tSGD_REF:S000043\tIDA\t\tF\tTranscription factor tau subunit\tYAL001C|tau 138\tprotein\t"
         "taxon:559292\t20120321\tSGD\t\t\n";
}

// One complete run of the program: its arguments, with the input file last because the failure
// messages print `args.back()`, and the exact text expected on both output streams.
struct Case {
  Args args;
  std::string out;
  std::string err;  // all of standard error
};

// The runs share one directory and none passes `-o`, so results come back on standard output and
// no case depends on the one before it.
TEST(PrepIds, RenamesThroughEachMappingFile) {
  TempDir dir;
  dir.write("idmapping.dat.gz", gzip(kIdmapping));
  dir.write("aliases.txt", kAliases);
  // The `#` line does not count as a mapping: the run that reads this file reports 2 mappings of 2
  // names.
  dir.write("two.txt", "# old new\nS000000001 P34758\nS000000002 P32608\n");
  // A chain whose names differ in fate: ACT1 and CDC28 map, TUB1 is ambiguous, XYZ9 has no
  // mapping. By default only the first line survives; `--ambiguous first` brings back the second,
  // and `--keep-unmapped` the third as well.
  dir.write("genes.txt", "ACT1\tCDC28\nCDC28\tTUB1\nTUB1\tXYZ9\n");
  // The same pair in both directions, split once by a space and once by a tab. It gives one
  // interaction, and the repeat is not counted as a line left out.
  dir.write("uniprot.txt", "P34758 P32608\nP32608\tP34758\n");
  // Names without the taxon prefix, which still match `4932.YAL001C` and `4932.YAL002W`. Under
  // `--reverse` each has two aliases, so both are ambiguous and the accession, listed first, is
  // taken.
  dir.write("string.txt", "YAL001C\tYAL002W\n");
  dir.write("ybr.txt", "YBR160W\tYBR160W\n");
  // The first two lines are one pair in opposite orders with scores 5 and 7.5; a single row with
  // 7.5 comes out. Three lines thus give two score pairs with none left out.
  dir.write("scores.txt", "CDC28 ACT1 5\nACT1 CDC28 7.5\nACT1 ACT1 120\n");
  // S000000003 is missing from two.txt and stands between two IDs that map, so the output shows
  // its line dropped and the others still in order. The header lines pass through unchanged and
  // are not among the 3 lines counted.
  dir.write("sgd.gaf", kGafHeader + gaf("S000000001", "GO:0001002") + gaf("S000000003", "GO:0005634") +
                           gaf("S000000002", "GO:0000127"));
  // The counts in the messages are of distinct names, not of fields: genes.txt has six fields but
  // 4 names. The 4 mappings of 3 names are the four Gene_Name rows, TUB1 having two.
  const Case cases[] = {
      {{"ids", "--input", "network", "--mapping", "idmapping.dat.gz", "--map-format", "idmapping", "--type",
        "Gene_Name", "genes.txt"},
       "P60010\tP00546\n",
       "meridox-prep: read 4 mappings of 3 names; of the input's 4 names, 2 mapped, 1 without a mapping, 1 "
       "ambiguous (left out)\nmeridox-prep: wrote 1 interactions; left out 2 of 3 lines\n"},
      {{"ids", "--input", "network", "--mapping", "idmapping.dat.gz", "--map-format", "idmapping", "--type",
        "Gene_Name", "--ambiguous", "first", "genes.txt"},
       "P60010\tP00546\nP00546\tP09733\n",
       "meridox-prep: read 4 mappings of 3 names; of the input's 4 names, 2 mapped, 1 without a mapping, 1 "
       "ambiguous (the first taken)\nmeridox-prep: wrote 2 interactions; left out 1 of 3 lines\n"},
      {{"ids", "--input", "network", "--mapping", "idmapping.dat.gz", "--map-format", "idmapping", "--type",
        "Gene_Name", "--ambiguous", "first", "--keep-unmapped", "genes.txt"},
       "P60010\tP00546\nP00546\tP09733\nP09733\tXYZ9\n",
       "meridox-prep: read 4 mappings of 3 names; of the input's 4 names, 2 mapped, 1 without a mapping (kept "
       "as they are), 1 ambiguous (the first taken)\nmeridox-prep: wrote 3 interactions; left out 0 of 3 lines\n"},
      // STRING ids of idmapping.dat, as meridox-prep network writes them;
      // --type implies idmapping.dat, --source protein.aliases.
      {{"ids", "--input", "network", "--mapping", "idmapping.dat.gz", "--type", "STRING", "ybr.txt"},
       "P00546\tP00546\n",
       "meridox-prep: read 1 mappings of 1 names; of the input's 1 names, 1 mapped, 0 without a mapping, 0 "
       "ambiguous\nmeridox-prep: wrote 1 interactions; left out 0 of 1 lines\n"},
      {{"ids", "--input", "scores", "--mapping", "idmapping.dat.gz", "--map-format", "idmapping", "--type", "Gene_Name", "scores.txt"},
       "P00546\tP60010\t7.5\nP60010\tP60010\t120\n",
       "meridox-prep: read 4 mappings of 3 names; of the input's 2 names, 2 mapped, 0 without a mapping, 0 "
       "ambiguous\nmeridox-prep: wrote 2 score pairs; left out 0 of 3 lines\n"},
      {{"ids", "--input", "network", "--mapping", "aliases.txt", "--source", "UniProt_AC", "uniprot.txt"},
       "YAL001C\tYAL002W\n",
       "meridox-prep: read 2 mappings of 2 names; of the input's 2 names, 2 mapped, 0 without a mapping, 0 "
       "ambiguous\nmeridox-prep: wrote 1 interactions; left out 0 of 2 lines\n"},
      {{"ids", "--input", "network", "--mapping", "aliases.txt", "--map-format", "aliases", "--reverse", "--ambiguous",
        "first", "string.txt"},
       "P34758\tP32608\n",
       "meridox-prep: read 4 mappings of 2 names; of the input's 2 names, 0 mapped, 0 without a mapping, 2 "
       "ambiguous (the first taken)\nmeridox-prep: wrote 1 interactions; left out 0 of 1 lines\n"},
      {{"ids", "--input", "gaf", "--mapping", "two.txt", "sgd.gaf"},
       kGafHeader + gaf("P34758", "GO:0001002") + gaf("P32608", "GO:0000127"),
       "meridox-prep: read 2 mappings of 2 names; of the input's 3 names, 2 mapped, 1 without a mapping, 0 "
       "ambiguous\nmeridox-prep: wrote 2 annotation lines; left out 1 of 3 lines\n"},
  };
  for (const Case& c : cases) {
    auto r = run_program(MERIDOX_PREP_BIN, c.args, dir.path());
    EXPECT_EQ(r.status, 0) << c.args.back() << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.args.back();
    EXPECT_EQ(r.err, c.err) << c.args.back();
  }
}

// No name of the input maps: status 1, the names on both sides to compare,
// and nothing written.
TEST(PrepIds, NothingMappedIsRefused) {
  TempDir dir;
  dir.write("idmapping.dat", kIdmapping);
  // These are already accessions, while the mapping runs from gene name to accession, so neither
  // is found on the side looked up.
  dir.write("accessions.txt", "P60010\tP00546\n");
  dir.write("out.txt", "earlier\n");
  // Each case holds the arguments after the shared ones, and the message without its program
  // prefix and newline. The second fails while reading the input, whose third column is ACT1 where
  // a score belongs; the third because no row has the requested type.
  const std::pair<Args, std::string> cases[] = {
      {{"--type", "Gene_Name", "accessions.txt"},
       "no name of the input has a mapping in idmapping.dat (2 names without one, such as P60010, P00546; the "
       "mapping names ACT1, CDC28, TUB1, ...; is --reverse needed?)"},
      {{"--type", "Gene_Name", "--reverse", "idmapping.dat"},
       "idmapping.dat:1: score is not a number: 'ACT1'"},
      {{"--type", "Ensembl_PRO", "accessions.txt"}, "idmapping.dat: no mapping of type Ensembl_PRO in the file"},
  };
  for (const auto& [args, message] : cases) {
    Args all = {"ids", "-o", "out.txt", "--input", "scores", "--mapping", "idmapping.dat", "--map-format", "idmapping"};
    all.insert(all.end(), args.begin(), args.end());
    // Index 4 is the value after `--input`. The accessions file has two columns and no score, so
    // it is read as a network; this relies on the order of the shared arguments above.
    if (args.back() == "accessions.txt") all[4] = "network";
    auto r = run_program(MERIDOX_PREP_BIN, all, dir.path());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "meridox-prep: " + message + "\n");
    // The earlier content must survive each failure, although `-o` names this file.
    EXPECT_EQ(dir.read("out.txt"), "earlier\n");
  }
}

// Mapping and input files of over 2 MB, read in two halves on two threads,
// give what one reading from start to end gives: a name mapped again in the
// second half is ambiguous, and its first target is the first half's.
TEST(PrepIds, LargeFilesAsOneReadingGivesThem) {
  std::string map, input, expected;
  const int kNames = 160000;
  for (int k = 0; k < kNames; ++k) map += "N" + std::to_string(k) + "\tM" + std::to_string(k) + "\n";
  map += "N0\tOTHER\nN7\tM7\n";  // N0 ambiguous at the very end; N7 repeated, not ambiguous
  for (int k = 0; k < 25000; ++k) {
    // 7919 shares no factor with 160010, so the 25000 names are all different, and the product
    // stays below 198 million, within `int`. k = 0 gives N0, the ambiguous name; k = 11780 and k =
    // 24247 give N160000 and N160003, which have no mapping.
    const int name = (k * 7919) % (kNames + 10);  // the last ten have no mapping
    input += gaf("N" + std::to_string(name), "GO:" + std::to_string(1000000 + k));
    // N0 is expected as M0, since OTHER comes later in the mapping. Lines without a mapping are
    // left out here as the program leaves them out.
    if (name < kNames) expected += gaf("M" + std::to_string(name), "GO:" + std::to_string(1000000 + k));
  }
  // Stops the test if either text shrinks to 2 MB or less, where it could pass without covering
  // the reading in halves. The mapping has little to spare, at about 2.34 million bytes against
  // 2097152.
  ASSERT_GT(map.size(), std::size_t{2} << 20);
  ASSERT_GT(input.size(), std::size_t{2} << 20);
  TempDir dir;
  dir.write("map.txt", map);
  dir.write("in.gaf", kGafHeader + input);
  auto r = run_program(MERIDOX_PREP_BIN, {"ids", "--input", "gaf", "--mapping", "map.txt", "--ambiguous", "first", "in.gaf"},
                       dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // A plain comparison, so that a failure does not print megabytes of text.
  EXPECT_TRUE(r.out == kGafHeader + expected);
  // The two extra lines count as mappings but add no names: 160002 mappings of 160000 names.
  EXPECT_NE(r.err.find("meridox-prep: read " + std::to_string(kNames + 2) + " mappings of " + std::to_string(kNames) +
                       " names; "),
            std::string::npos)
      << r.err;
  // The leading space keeps a count such as 11 from matching.
  EXPECT_NE(r.err.find(" 1 ambiguous (the first taken)\n"), std::string::npos) << r.err;
}

}  // namespace
