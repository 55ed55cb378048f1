// meridox-eval run as a program: its table, its JSON and its errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "worked_example.hpp"
#include "support/run_program.hpp"

using testing_support::run_program;
using testing_support::RunResult;
using testing_support::TempDir;

namespace {

// The alignment worked out in quality_measures_test.cpp.
const char* kAligned =
    "a1\tb1\t0.900000\na2\tb2\t0.800000\na3\tb3\t0.700000\n"
    "a4\tb5\t0.600000\na5\tb5\t0.500000\na5\tb4\t0.400000\n";
// a5 has two true partners, b4 and b5 (a group of orthologs). a1-b1, a2-b2,
// a3-b3, a5-b5 and a5-b4 of the alignment are true; a4-b4 and a6-b6 are not found.
const char* kTruth = "a1 b1\na2 b2\na3 b3\na4 b4\na5 b5\na6 b6\na1 b1\na5 b4\n";
// a1 {1,2} against b1 {2}: Jaccard 1/2; a2 {3} against b2 {3}: 1; the rest unannotated.
const char* kAnnotations =
    "!gaf-version: 2.2\n"
    "DB\ta1\ta1\t\tGO:0000001\tREF\tIEA\n"
    "DB\ta1\ta1\t\tGO:0000002\tREF\tIEA\n"
    "DB\tb1\tb1\tcontributes_to\tGO:0000002\tREF\tIEA\n"
    "DB\tb1\tb1\tNOT\tGO:0000001\tREF\tIEA\n"
    "DB\ta2\ta2\t\tGO:0000003\tREF\tIEA\n"
    "DB\tb2\tb2\t\tGO:0000003\tREF\tIEA\n"
    "DB\tzz\tzz\t\tGO:0000003\tREF\tIEA\n";

// The base class receives the alignment and is built first, so its folder exists when the body
// adds the truth and annotation files. Tests pass these files by name, or write over them before
// the run to set up their own case.
struct EvalRun : worked_example::EvalFolder {
  EvalRun() : EvalFolder(kAligned) {
    dir.write("truth.txt", kTruth);
    dir.write("ann.gaf", kAnnotations);
  }
};

}  // namespace

TEST(EvalProgram, TableWithTruthAndGo) {
  EvalRun r;
  RunResult res = r.run({"a.net", "b.net", "pairs.txt", "--truth", "truth.txt", "--go", "ann.gaf"});
  EXPECT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.err, "");
  // The alignment has 5 conserved interactions: EC is 5 / 7, ICS 5 / 5 and S3 5 / (7 + 5 - 5). The
  // repeated a1 b1 line leaves 7 true pairs of 8 lines, 5 of them recovered; a4-b5 is the one
  // aligned pair that is not true, hence 5 / 6. The GO shares are over all 6 pairs, those without
  // annotation adding 0: sharing is 2 / 6 and the mean Jaccard (1/2 + 1) / 6 = 0.25.
  EXPECT_EQ(res.out,
            "pairs                                  6\n"
            "aligned proteins of A                  5 of 7\n"
            "aligned proteins of B                  5 of 6\n"
            "proteins of A aligned more than once   1\n"
            "proteins of B aligned more than once   1\n"
            "interactions of A                      7\n"
            "interactions among aligned B proteins  5\n"
            "conserved interactions                 5\n"
            "EC                                     0.7143\n"
            "ICS                                    1.0000\n"
            "S3                                     0.7143\n"
            "LCCS nodes                             3\n"
            "LCCS interactions                      3\n"
            "true pairs                             7\n"
            "true pairs recovered                   5\n"
            "proteins of the smaller network        6\n"
            "node correctness                       0.8333\n"
            "recall of the true pairs               0.7143\n"
            "aligned pairs that are true            0.8333\n"
            "pairs with both proteins annotated     2\n"
            "pairs sharing a GO term                0.3333\n"
            "mean GO Jaccard                        0.2500\n");
}

TEST(EvalProgram, JsonCarriesTheSameFigures) {
  EvalRun r;
  RunResult res =
      r.run({"--json", "a.net", "b.net", "pairs.txt", "--go", "ann.gaf", "--truth", "truth.txt"});
  EXPECT_EQ(res.status, 0) << res.err;
  // The whole text is compared, so key order, indentation, the six decimals and the commas between
  // blocks are all fixed here. A new figure has to be added to this string and to the table above.
  EXPECT_EQ(res.out,
            "{\n"
            "  \"pairs\": 6,\n"
            "  \"proteins_a\": 7,\n"
            "  \"proteins_b\": 6,\n"
            "  \"aligned_a\": 5,\n"
            "  \"aligned_b\": 5,\n"
            "  \"aligned_more_than_once_a\": 1,\n"
            "  \"aligned_more_than_once_b\": 1,\n"
            "  \"interactions_a\": 7,\n"
            "  \"induced_interactions_b\": 5,\n"
            "  \"conserved_interactions\": 5,\n"
            "  \"ec\": 0.714286,\n"
            "  \"ics\": 1.000000,\n"
            "  \"s3\": 0.714286,\n"
            "  \"lccs_nodes\": 3,\n"
            "  \"lccs_interactions\": 3,\n"
            "  \"truth\": {\n"
            "    \"true_pairs\": 7,\n"
            "    \"recovered\": 5,\n"
            "    \"smaller_network\": 6,\n"
            "    \"node_correctness\": 0.833333,\n"
            "    \"true_pair_recall\": 0.714286,\n"
            "    \"aligned_true\": 5,\n"
            "    \"aligned_true_share\": 0.833333\n"
            "  },\n"
            "  \"go\": {\n"
            "    \"annotated_pairs\": 2,\n"
            "    \"sharing_pairs\": 2,\n"
            "    \"sharing_share\": 0.333333,\n"
            "    \"mean_jaccard\": 0.250000\n"
            "  }\n"
            "}\n");
}

// Empty networks and an empty alignment: every share lacks its denominator.
TEST(EvalProgram, EmptyInputsGiveNullShares) {
  EvalRun r;
  r.dir.write("empty.net", "");
  // A blank line is no pair, so this file stands for an empty alignment and is not refused as a
  // malformed one.
  r.dir.write("none.txt", "\n");
  RunResult table = r.run({"empty.net", "empty.net", "none.txt"});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("EC                                     n/a\n"), std::string::npos);
  RunResult json = r.run({"empty.net", "empty.net", "none.txt", "--json"});
  // Where the table prints n/a, the JSON has null, which keeps the document valid; a printed NaN
  // would not be.
  EXPECT_NE(json.out.find("\"ec\": null,\n  \"ics\": null,\n  \"s3\": null,"), std::string::npos);
}

TEST(EvalProgram, BadLabelsNameTheFileAndLine) {
  struct Case {
    const char* pairs;
    // A null truth leaves --truth off the command line, so the truth.txt that EvalRun wrote is not
    // read in that case.
    const char* truth;
    const char* message;
  };
  const Case cases[] = {
      {"a1\tz9\t0.5\n", nullptr, "pairs.txt:1: \"z9\" is not a protein of network B\n"},
      {"\na1\tb1\t0.1\nq\tb1\t0.1\n", nullptr, "pairs.txt:3: \"q\" is not a protein of network A\n"},
      {"a1\n", nullptr, "pairs.txt:1: expected a label of network A and a label of network B\n"},
      {"b1\ta1\t0.3\n", nullptr,
       "pairs.txt:1: the pair \"b1\" \"a1\" names a protein of network B first: the columns, or "
       "the two networks, are swapped\n"},
      {"a1\tb1\t0.3\n", "a1 b1\na2\n",
       "truth.txt:2: expected a label of network A and a label of network B\n"},
  };
  for (const Case& c : cases) {
    EvalRun r;
    r.dir.write("pairs.txt", c.pairs);
    std::vector<std::string> args = {"a.net", "b.net", "pairs.txt"};
    if (c.truth != nullptr) {
      r.dir.write("truth.txt", c.truth);
      args.insert(args.end(), {"--truth", "truth.txt"});
    }
    RunResult res = r.run(args);
    EXPECT_EQ(res.status, 1) << c.pairs;
    // Nothing may reach standard output before the labels have been checked, and standard error
    // must hold this one message and no more.
    EXPECT_EQ(res.out, "") << c.pairs;
    EXPECT_EQ(res.err, std::string("meridox-eval: ") + c.message);
  }
}

// True pairs naming a protein outside the networks (ortholog lists cover
// whole proteomes) are left out with one warning; the figures count the
// true pairs inside the networks.
TEST(EvalProgram, TruePairsOutsideTheNetworksAreLeftOut) {
  EvalRun r;
  r.dir.write("truth.txt", "a1 b1\nzz b2\na2 b2\na3 b99\n");
  RunResult res = r.run({"a.net", "b.net", "pairs.txt", "--truth", "truth.txt", "--json"});
  EXPECT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.err,
            "meridox-eval: 2 of the 4 true pairs of truth.txt name a protein outside the "
            "networks and are left out (first, line 2: \"zz\" is not a protein of network A)\n");
  EXPECT_NE(res.out.find("    \"true_pairs\": 2,\n    \"recovered\": 2,\n"), std::string::npos)
      << res.out;
  EXPECT_NE(res.out.find("\"true_pair_recall\": 1.000000,"), std::string::npos) << res.out;
}

// A label ".X" is the protein X to the name index: taken, with the warning
// meridox gives for its score file.
TEST(EvalProgram, LabelsFoundOnlyByALeadingDotAreWarnedAbout) {
  EvalRun r;
  // The warning counts uses and not distinct names: .a1 twice and .b2 once make 3 labels. In
  // truth.txt .b1 is taken as b1, so a1-b1 matches the aligned pair written .a1 b1 and one true
  // pair is recovered.
  r.dir.write("pairs.txt", ".a1\tb1\t0.9\na2\t.b2\t0.8\n.a1\tb3\t0.1\n");
  r.dir.write("truth.txt", "a1 .b1\n");
  RunResult res = r.run({"a.net", "b.net", "pairs.txt", "--truth", "truth.txt"});
  EXPECT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.err,
            "meridox-eval: 3 labels of pairs.txt (.a1, .b2, ...) name a protein only once a "
            "leading '.' is added or dropped; their pairs were taken as that protein's\n"
            "meridox-eval: 1 labels of truth.txt (.b1) name a protein only once a leading '.' is "
            "added or dropped; their pairs were taken as that protein's\n");
  EXPECT_NE(res.out.find("true pairs recovered                   1\n"), std::string::npos);
}

// S3's denominator E_A + E_B' - C falls below 0 when proteins are aligned
// more than once: four copies of a1-b1, both self-interacting, conserve
// 6 interactions against 1 + 1. EC and ICS exceed 1; S3 is n/a.
TEST(EvalProgram, S3WithoutAPositiveDenominatorIsNotANumber) {
  EvalRun r;
  r.dir.write("self_a.net", "a1 a1\n");
  r.dir.write("self_b.net", "b1 b1\n");
  // Each two of the four equal pairs conserve the self-interaction, 4 * 3 / 2 = 6 times. EC and
  // ICS divide that by 1, and S3's denominator is 1 + 1 - 6 = -4.
  r.dir.write("four.txt", "a1\tb1\na1\tb1\na1\tb1\na1\tb1\n");
  RunResult table = r.run({"self_a.net", "self_b.net", "four.txt"});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("conserved interactions                 6\n"
                           "EC                                     6.0000\n"
                           "ICS                                    6.0000\n"
                           "S3                                     n/a\n"),
            std::string::npos)
      << table.out;
  RunResult json = r.run({"self_a.net", "self_b.net", "four.txt", "--json"});
  EXPECT_NE(json.out.find("\"s3\": null,"), std::string::npos) << json.out;
}

TEST(EvalProgram, LongPairLinesAreOnePair) {
  // What follows a pair's labels, however far, is ignored: text past
  // 65,536 characters is no pair of its own.
  EvalRun r;
  // The words zz yy start some 70,000 characters into the line. A reader that took the line in
  // pieces of 65,536 would see them as a second pair with an unknown label, and the run would
  // fail.
  r.dir.write("pairs.txt", "a1\tb1\t0.5" + std::string(70000, ' ') + "zz yy\n");
  RunResult res = r.run({"a.net", "b.net", "pairs.txt", "--json"});
  EXPECT_EQ(res.status, 0) << res.err;
  EXPECT_NE(res.out.find("\"pairs\": 1,"), std::string::npos) << res.out;
}

TEST(EvalProgram, CommandLineErrorsAndHelp) {
  EvalRun r;
  RunResult missing = r.run({"a.net", "b.net", "nothing.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot open nothing.txt"), std::string::npos);
  // A folder in place of any file is refused, not read as an empty file.
  std::filesystem::create_directory(r.dir.path() / "folder");
  // The folder takes the place of a network, the pairs, the truth and the annotations in turn,
  // since each is a separate argument to check. On Linux a directory can be opened for reading and
  // fails at the first read, so a reader that ignores read errors would see an empty file.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"folder", "b.net", "pairs.txt"}, {"a.net", "b.net", "folder"},
        {"a.net", "b.net", "pairs.txt", "--truth", "folder"},
        {"a.net", "b.net", "pairs.txt", "--go", "folder"}}) {
    RunResult folder = r.run(args);
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.out, "");
    EXPECT_EQ(folder.err, "meridox-eval: cannot open folder: Is a directory\n");
  }

  // These are too few files, an unknown option and an option without its value. All are errors of
  // the command line and give status 2, unlike the status 1 of files that cannot be read.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"a.net", "b.net"}, {"a.net", "b.net", "pairs.txt", "--frob"},
        {"a.net", "b.net", "pairs.txt", "--truth"}}) {
    RunResult bad = r.run(args);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err.find("usage:"), std::string::npos);
    // What follows the first newline must be exactly the hint, so the error is one line plus the
    // hint, without the full usage text.
    EXPECT_EQ(bad.err.substr(bad.err.find('\n') + 1), "try 'meridox-eval --help'\n");
  }

  RunResult help = r.run({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match at the start alone, so this checks that the help begins with
  // the usage line. Help that was asked for goes to standard output with status 0.
  EXPECT_EQ(help.out.rfind("usage: meridox-eval NETWORK_A NETWORK_B ALIGNED_PAIRS", 0), 0u);
}
