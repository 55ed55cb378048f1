// The workflow (two generated species) through Snakemake's cluster
// submission: a stand-in submit command records what each job asks for and
// starts its job script here.
// Every job must ask for the threads and memory the config gives its rule,
// and the results must equal those of a local run.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "support/run_program.hpp"

using testing_support::find_on_path;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::RunResult;
using testing_support::TempDir;

namespace fs = std::filesystem;

TEST(Workflow, ClusterSubmissionAsksForTheConfiguredResourcesAndGivesTheLocalResults) {
  const std::string snakemake = find_on_path("snakemake");
  if (snakemake.empty()) GTEST_SKIP() << "snakemake is not installed";
  if (find_on_path("diamond").empty()) GTEST_SKIP() << "diamond (diamond-aligner) is not installed";
  if (find_on_path("python3").empty()) GTEST_SKIP() << "python3 is not installed";
  const fs::path bin = fs::path(MERIDOX_BIN).parent_path();
  for (const char* program : {"meridox-prep", "meridox-eval", "meridox-multi"}) {
    if (!fs::exists(bin / program)) GTEST_SKIP() << program << " is not built beside meridox";
  }

  TempDir dir;
  RunResult res = run_program(
      "/usr/bin/env",
      {"python3", std::string(SOURCE_DIR) + "/bench/quality/generate_benchmark.py", "--proteins",
       "25", "--divergence", "low", "--seed", "9", "--out", "data"},
      dir.path());
  ASSERT_EQ(res.status, 0) << res.err;
  const std::string d = (dir.path() / "data").string() + "/";
  dir.write("config.yaml",
            "species:\n"
            "  - {name: a, proteome: " + d + "proteome_a.fasta, network: " + d + "network_a.txt}\n"
            "  - {name: b, proteome: " + d + "proteome_b.fasta, network: " + d + "network_b.txt}\n"
            "bin_dir: " + bin.string() + "\n"
            "refine: \"no\"\n"
            "groups: " + d + "groups.txt\n"
            "threads: {diamond: 2, meridox: 1, multi: 2}\n"
            "memory_mb: {diamond_db: 101, diamond_search: 102, prep: 103, meridox: 104,\n"
            "            evaluate: 106, multi: 107}\n");
  // The stand-in for a cluster's submit command: one line a job (rule,
  // threads, memory), then the job script, started here and waited for.
  dir.write("submit.sh",
            "#!/bin/sh\n"
            "echo \"$1 $2 $3\" >> \"$(dirname \"$0\")/jobs.txt\"\n"
            "sh \"$4\"\n");
  const std::string snakefile = std::string(SOURCE_DIR) + "/workflow/Snakefile";
  res = run_program(snakemake,
                    {"-s", snakefile, "--configfile", "config.yaml", "--cores", "2",
                     "--directory", "local", "--quiet"},
                    dir.path());
  ASSERT_EQ(res.status, 0) << res.out << res.err;
  res = run_program(snakemake,
                    {"-s", snakefile, "--configfile", "config.yaml", "--jobs", "2",
                     "--directory", "cluster", "--quiet", "--cluster",
                     "sh " + (dir.path() / "submit.sh").string() +
                         " {rule} {threads} {resources.mem_mb}"},
                    dir.path());
  ASSERT_EQ(res.status, 0) << res.out << res.err;

  for (const char* file : {"summary.tsv", "classes.txt", "classes.edges.txt", "classes.tsv"}) {
    EXPECT_EQ(read_file(dir.path() / "cluster" / file), read_file(dir.path() / "local" / file))
        << file;
  }
  EXPECT_NE(read_file(dir.path() / "local" / "classes.tsv").find("\n2\t"), std::string::npos);

  // What each rule must ask for, by the config above.
  const std::map<std::string, std::string> wanted = {
      {"diamond_db", "1 101"},  {"diamond_search", "2 102"}, {"pair_scores", "1 103"},
      {"network", "1 103"},     {"align", "1 104"},          {"evaluate", "1 106"},
      {"classes", "2 107"},     {"class_measures", "1 106"},
      // With the browser libraries, each alignment's report page.
      {"pair_page", "1 106"}};
  std::istringstream jobs(read_file(dir.path() / "jobs.txt"));
  std::map<std::string, int> count;
  for (std::string rule, threads, memory; jobs >> rule >> threads >> memory;) {
    ++count[rule];
    ASSERT_TRUE(wanted.count(rule)) << "job of rule " << rule << " sent to the cluster";
    EXPECT_EQ(threads + " " + memory, wanted.at(rule)) << rule;
  }
  // Two species: two databases, four searches, one pair.
  EXPECT_EQ(count["diamond_db"], 2);
  EXPECT_EQ(count["diamond_search"], 4);
  EXPECT_EQ(count["align"], 1);
  EXPECT_EQ(count["classes"], 1);
}
