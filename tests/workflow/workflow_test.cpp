// The Snakemake workflow from proteomes to summary.tsv, run for real on a
// generated set of three species of a few dozen proteins each, with DIAMOND
// searching the sequences that the benchmark generator evolved.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/report_page.hpp"
#include "support/run_program.hpp"

using testing_support::read_file;
using testing_support::run_program;
using testing_support::find_on_path;
using testing_support::RunResult;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;

// Empty fields between separators are kept, but one after the last separator is not: "a\t\tb"
// gives three fields and "a\t" only one.
std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, sep);) fields.push_back(f);
  return fields;
}

// summary.tsv as rows of named fields.
std::vector<std::map<std::string, std::string>> read_summary(const fs::path& path) {
  std::istringstream lines(read_file(path));
  std::string header;
  std::getline(lines, header);
  const auto names = split(header, '\t');
  std::vector<std::map<std::string, std::string>> rows;
  for (std::string line; std::getline(lines, line);) {
    const auto fields = split(line, '\t');
    EXPECT_EQ(fields.size(), names.size()) << line;
    std::map<std::string, std::string> row;
    // Stops at the shorter of the two, so a short row is reported by the check above and then
    // lacks its last names instead of reading past the end.
    for (std::size_t k = 0; k < names.size() && k < fields.size(); ++k) row[names[k]] = fields[k];
    rows.push_back(row);
  }
  return rows;
}

// Network C written as a STRING protein.links file (taxon prefix, combined
// score), so that one species goes through meridox-prep network.
void write_as_string_links(const fs::path& from, const fs::path& to) {
  std::istringstream lines(read_file(from));
  std::ofstream out(to);
  out << "protein1 protein2 combined_score\n";
  // Each pair of names becomes one line with the same prefix on both names and the same score, so
  // "x y" turns into "9999.x 9999.y 900".
  for (std::string x, y; lines >> x >> y;) out << "9999." << x << " 9999." << y << " 900\n";
}

}  // namespace

TEST(Workflow, ThreeSpeciesFromFastaToSummary) {
  const std::string snakemake = find_on_path("snakemake");
  if (snakemake.empty()) GTEST_SKIP() << "snakemake is not installed";
  if (find_on_path("diamond").empty()) GTEST_SKIP() << "diamond (diamond-aligner) is not installed";
  if (find_on_path("python3").empty()) GTEST_SKIP() << "python3 is not installed";
  // The other programs are looked for beside the meridox binary, and the same folder is handed to
  // the workflow as bin_dir.
  const fs::path bin = fs::path(MERIDOX_BIN).parent_path();
  if (!fs::exists(bin / "meridox-prep")) GTEST_SKIP() << "meridox-prep is not built beside meridox";
  // The refining program is optional. The config below has no refine key, so the methods expected
  // in the summary depend on whether the program is there.
  const bool refined = fs::exists(bin / "meridox-refine");

  TempDir dir;
  // run_program needs a path, so env is used to find python3 on the PATH. The fixed seed matters
  // because the thresholds further down are set for this one generated set.
  RunResult res = run_program(
      "/usr/bin/env",
      {"python3", std::string(SOURCE_DIR) + "/bench/quality/generate_benchmark.py", "--proteins",
       "30", "--divergence", "low", "--species", "3", "--seed", "5", "--out", "data"},
      dir.path());
  ASSERT_EQ(res.status, 0) << res.err;
  const fs::path data = dir.path() / "data";
  // Has to come after the generator, which writes network_c.txt, and before the workflow, whose
  // config names the converted file for gamma.
  write_as_string_links(data / "network_c.txt", data / "network_c.links.txt");

  // The config gets absolute paths because the workflow is told to work in the directory "run",
  // not in the one that holds the data.
  const std::string d = data.string() + "/";
  // Only gamma names a format, so the networks of alpha and beta go in as the generator wrote
  // them. The truth entries name their species in listed order; the config test below shows that a
  // reversed pair is refused.
  dir.write("config.yaml",
            "species:\n"
            "  - {name: alpha, proteome: " + d + "proteome_a.fasta, network: " + d +
                "network_a.txt, gaf: " + d + "annotations.gaf}\n"
            "  - {name: beta, proteome: " + d + "proteome_b.fasta, network: " + d +
                "network_b.txt, gaf: " + d + "annotations.gaf}\n"
            "  - {name: gamma, proteome: " + d + "proteome_c.fasta, network: " + d +
                "network_c.links.txt, format: string, gaf: " + d + "annotations.gaf}\n"
            "ontology: " + d + "gene_ontology.1_2.obo\n"
            "bin_dir: " + bin.string() + "\n"
            "truth:\n"
            "  - {a: alpha, b: beta, file: " + d + "truth.txt}\n"
            "  - {a: alpha, b: gamma, file: " + d + "truth_a_c.txt}\n"
            "  - {a: beta, b: gamma, file: " + d + "truth_b_c.txt}\n"
            "threads: {diamond: 1}\n");
  res = run_program(snakemake,
                    {"-s", std::string(SOURCE_DIR) + "/workflow/Snakefile", "--configfile",
                     "config.yaml", "--cores", "2", "--directory", "run", "--quiet"},
                    dir.path());
  ASSERT_EQ(res.status, 0) << res.out << res.err;

  const auto rows = read_summary(dir.path() / "run" / "summary.tsv");
  // Three pairs, both modes (every species is annotated), each method.
  const std::vector<std::string> methods =
      refined ? std::vector<std::string>{"meridox", "refined"} : std::vector<std::string>{"meridox"};
  // Gives 6 rows, or 12 with the refined method. A wrong number has to end the test here, because
  // the loops below index the rows without checking the bounds.
  ASSERT_EQ(rows.size(), 3 * 2 * methods.size());
  std::size_t k = 0;
  // The loops spell out the order of the rows: pair, then mode, then method. With both methods,
  // rows 0 and 1 are alpha and beta in sequence mode, and rows 2 and 3 the same pair in function
  // mode.
  for (auto [a, b] : {std::pair{"alpha", "beta"}, {"alpha", "gamma"}, {"beta", "gamma"}}) {
    for (const char* mode : {"sequence", "function"}) {
      for (const std::string& method : methods) {
        const auto& row = rows[k++];
        EXPECT_EQ(row.at("species_a"), a);
        EXPECT_EQ(row.at("species_b"), b);
        EXPECT_EQ(row.at("mode"), mode);
        EXPECT_EQ(row.at("method"), method);
        // Close relatives at low divergence: nearly every protein aligned,
        // most of them to their true partner found by the sequence search.
        EXPECT_GE(std::stoi(row.at("pairs")), 20) << a << " " << b << " " << mode;
        EXPECT_GT(std::stod(row.at("s3")), 0.3) << a << " " << b << " " << mode;
        EXPECT_GT(std::stod(row.at("node_correctness")), 0.7) << a << " " << b << " " << mode;
        // All three species have an annotation file in the config, so the measure must have a
        // value in sequence mode as well.
        EXPECT_NE(row.at("mean_go_jaccard"), "NA");
      }
    }
  }

  // With the browser libraries beside the programs: report.html, whose
  // pairs link to pages of their own, opens offline and finds a protein.
  const std::string why = testing_support::report_pages_unavailable(MERIDOX_EVAL_BIN);
  // Skipping this late loses nothing: the checks above have already run, and a failure among them
  // still makes the test fail.
  if (!why.empty()) GTEST_SKIP() << "report.html not checked: " << why;
  const fs::path run = dir.path() / "run";
  EXPECT_TRUE(fs::exists(run / "pairs/alpha/gamma/function/meridox.html"));
  std::string error;
  const std::string result = testing_support::page_self_test(run / "report.html", "PA0001", error);
  // An empty result means that the page gave no answer, and error then says why. Searching it
  // would only add misleading failures.
  ASSERT_FALSE(result.empty()) << error;
  EXPECT_NE(result.find("\"errors\":[]"), std::string::npos) << result;
  // The page's table of runs must have as many rows as summary.tsv. The closing brace is part of
  // the text looked for, so that 6 does not match 60.
  EXPECT_NE(result.find("{\"name\":\"runs\",\"rows\":" + std::to_string(rows.size()) + "}"),
            std::string::npos) << result;
  // Here the text must be absent: a count of zero would mean that a search for PA0001 came back
  // with nothing.
  EXPECT_EQ(result.find("\"found\":0"), std::string::npos) << result;
}

// A config that cannot work stops Snakemake before any job starts, saying why.
TEST(Workflow, ConfigErrorsStopBeforeAnyJob) {
  const std::string snakemake = find_on_path("snakemake");
  if (snakemake.empty()) GTEST_SKIP() << "snakemake is not installed";
  // Two well-formed species shared by all cases but the first, so that each case has a single
  // thing wrong with it.
  const std::string two = "  - {name: x, proteome: x.fa, network: x.txt}\n"
                          "  - {name: y, proteome: y.fa, network: y.txt}\n";
  // Each case pairs a config with a part of the message it must cause. The first lists one
  // species, and the others spoil a species entry, the truth, the refine setting or a key's
  // spelling.
  const struct {
    std::string config;
    std::string reason;
  } cases[] = {
      {"species:\n  - {name: x, proteome: x.fa, network: x.txt}\n",
       "the config must list at least two species"},
      {"species:\n" + two + "  - {name: z, network: z.txt}\n", "species z lacks its proteome"},
      {"species:\n" + two + "  - {name: z, proteome: z.fa, network: z.txt, format: csv}\n",
       "network format csv is not one of plain, biogrid, mitab, string"},
      {"species:\n" + two + "  - {name: 'z;rm', proteome: z.fa, network: z.txt}\n",
       "letters, digits, '_' and '.' only"},
      {"species:\n" + two + "  - {name: x, proteome: z.fa, network: z.txt}\n",
       "species x is listed twice"},
      {"species:\n" + two + "truth:\n  - {a: y, b: x, file: t.txt}\n",
       "truth for y and x: not a pair of listed species in this order"},
      {"species:\n" + two + "refine: maybe\n", "refine must be auto, yes or no"},
      {"species:\n" + two + "threds: {diamond: 2}\n", "unknown config keys: threds"},
  };
  for (const auto& c : cases) {
    // A new directory for each case, so that a db folder found below can only come from that case.
    TempDir dir;
    dir.write("config.yaml", c.config);
    // With -n Snakemake only plans, so a config accepted by mistake does not start real jobs.
    RunResult res = run_program(snakemake,
                                {"-s", std::string(SOURCE_DIR) + "/workflow/Snakefile",
                                 "--configfile", "config.yaml", "--cores", "1", "-n"},
                                dir.path());
    // The status alone proves little, since the proteomes and networks named here do not exist and
    // could cause a failure themselves. The reason is what shows that the intended check spoke,
    // and it may be on either output stream.
    EXPECT_NE(res.status, 0) << c.config;
    EXPECT_NE((res.out + res.err).find(c.reason), std::string::npos)
        << c.config << "\n" << res.out << res.err;
    EXPECT_FALSE(fs::exists(dir.path() / "db")) << c.config;
  }
}
