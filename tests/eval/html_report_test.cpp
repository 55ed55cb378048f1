// meridox-eval --html: the report page, opened by headless Chromium with
// networking off and checked by its own self-test; the names of --labels;
// the refusal without the browser libraries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/report_page.hpp"
#include "support/run_program.hpp"
#include "worked_example.hpp"

using testing_support::page_self_test;
using testing_support::report_pages_unavailable;
using testing_support::RunResult;

namespace {

// Two conserved components: pairs 4-6 (3 interactions) and 1-3 (2).
const char* kAligned =
    "a1\tb1\t0.900000\na2\tb2\t0.800000\na3\tb3\t0.700000\n"
    "a4\tb5\t0.600000\na5\tb5\t0.500000\na5\tb4\n";

// Both forms of --labels: UniProt idmapping (only Gene_Name is taken) and
// accession-name lines; an isoform takes its accession's name.
const char* kLabels =
    "# display names\n"
    "a1\tUniProtKB-ID\tA1_YEAST\n"
    "a1\tGene_Name\tALPHA1\n"
    "a1\tGene_Name\tSECOND\n"
    "b2 Beta two\n"
    "a5\tGene_Name\tFIVE\n"
    "zz\tGene_Name\tNOT_IN_NETWORKS\n";

struct ReportRun : worked_example::EvalFolder {
  ReportRun() : EvalFolder(kAligned) {
    dir.write("truth.txt", "a1\tb1\na2\tb2\na3\tb3\na5\tb5\n");
    dir.write("go.txt", "X\ta1\tx\tGO:0000001\nX\tb1\tx\tGO:0000001\nX\ta5\tx\tGO:0000002\n");
    dir.write("labels.txt", kLabels);
  }
};

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(EvalHtml, PageOpensOfflineWithItsGraphPlotsAndSearch) {
  const std::string why = report_pages_unavailable(MERIDOX_EVAL_BIN);
  if (!why.empty()) GTEST_SKIP() << why;
  ReportRun r;
  RunResult res = r.run({"a.net", "b.net", "pairs.txt", "--truth", "truth.txt", "--go", "go.txt",
                         "--html", "report.html", "--labels", "labels.txt"});
  ASSERT_EQ(res.status, 0) << res.err;
  // The table is printed as without --html.
  EXPECT_NE(res.out.find("conserved interactions                 5"), std::string::npos);

  const std::string page = r.dir.read("report.html");
  // Everything inline: no script, style or frame comes from elsewhere.
  EXPECT_EQ(page.find("<script src"), std::string::npos);
  EXPECT_EQ(page.find("<link"), std::string::npos);
  EXPECT_NE(page.find("\"nameA\":[\"ALPHA1\",\"\",\"\",\"\",\"FIVE\",\"FIVE\"]"), std::string::npos)
      << "the first Gene_Name of an accession is its name";
  EXPECT_NE(page.find("\"nameB\":[\"\",\"Beta two\","), std::string::npos);
  EXPECT_EQ(page.find("NOT_IN_NETWORKS"), std::string::npos);
  // The licence of every library travels with it.
  EXPECT_EQ(count(page, "<!-- vega"), 3);
  EXPECT_EQ(count(page, "<!-- cytoscape"), 1);

  std::string error;
  // A search by display name finds pair 1, in the second component.
  const std::string result = page_self_test(r.dir.path() / "report.html", "alpha1", error);
  ASSERT_FALSE(result.empty()) << error;
  EXPECT_NE(result.find("\"errors\":[]"), std::string::npos) << result;
  // The largest component is shown first: pairs 4-6 and their 3 interactions.
  EXPECT_NE(result.find("\"graph\":{\"nodes\":3,\"edges\":3}"), std::string::npos) << result;
  // Four plots (the last of correct against incorrect pairs), each drawn.
  EXPECT_EQ(count(result, "\"marks\":"), 4) << result;
  EXPECT_EQ(result.find("\"marks\":0"), std::string::npos) << result;
  EXPECT_NE(result.find("\"found\":1,\"tableMatches\":1"), std::string::npos) << result;
}

TEST(EvalHtml, WithoutTheLibrariesHtmlIsRefusedBeforeAnyWork) {
  ReportRun r;
  const auto empty = r.dir.path() / "no-libraries";
  std::filesystem::create_directory(empty);
  RunResult res = testing_support::run_program(
      "/usr/bin/env",
      {"MERIDOX_REPORT_LIBS=" + empty.string(), MERIDOX_EVAL_BIN, "a.net", "b.net", "pairs.txt",
       "--html", "report.html"},
      r.dir.path());
  EXPECT_EQ(res.status, 1);
  EXPECT_NE(res.err.find("meridox-eval: --html needs the browser libraries"), std::string::npos)
      << res.err;
  EXPECT_NE(res.err.find("make report-libs"), std::string::npos) << res.err;
  EXPECT_EQ(res.out, "");
  EXPECT_FALSE(std::filesystem::exists(r.dir.path() / "report.html"));

  res = r.run({"a.net", "b.net", "pairs.txt", "--labels", "labels.txt"});
  EXPECT_EQ(res.status, 2);
  EXPECT_NE(res.err.find("--labels goes with --html"), std::string::npos) << res.err;
}
