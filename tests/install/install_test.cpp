// Installing: every program lands in PREFIX/bin, its man page in
// PREFIX/share/man/man1 (where help2man was found) and the documentation in
// PREFIX/share/doc/meridox; the installed meridox runs from any folder,
// finding the installed community finder by itself; make uninstall takes
// all of it away again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;

TEST(Install, EveryProgramGoesToBinAndRunsFromAnyFolder) {
  TempDir prefix;
  auto r = run_program(CMAKE_PROGRAM, {"--install", BUILD_DIR, "--prefix", prefix.path().string()},
                       prefix.path());
  ASSERT_EQ(r.status, 0) << r.out << r.err;

  std::set<std::string> expected, installed;
  std::istringstream names(INSTALLED_PROGRAMS);
  for (std::string name; names >> name;) expected.insert(name);
  for (const auto& e : fs::directory_iterator(prefix.path() / "bin")) {
    installed.insert(e.path().filename().string());
  }
  EXPECT_EQ(installed, expected);
  for (const char* program : {"meridox", "CFinder_commandline", "meridox-eval"}) {
    EXPECT_TRUE(installed.count(program)) << program;
  }
  const fs::path doc = prefix.path() / "share/doc/meridox";
  EXPECT_NE(read_file(doc / "README.md").find("# MERIDOX"), std::string::npos);
  EXPECT_NE(read_file(doc / "docs/prep.md").find("meridox-prep"), std::string::npos);
  if (MAN_PAGES) {
    for (const std::string& program : expected) {
      const std::string page = read_file(prefix.path() / "share/man/man1" / (program + ".1"));
      EXPECT_NE(page.find(".TH"), std::string::npos) << program;
      EXPECT_NE(page.find("\\-\\-help"), std::string::npos) << program;
    }
  }

  // A run in an empty folder on the bundled example, nothing copied into it.
  TempDir run;
  const fs::path example = fs::path(SOURCE_DIR) / "example";
  const std::string bin = (prefix.path() / "bin").string();
  r = run_program(bin + "/meridox",
                  {(example / "network_a.txt").string(), (example / "network_b.txt").string(),
                   (example / "scores.txt").string(), "-C", "out"},
                  run.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(bin + "/CFinder_commandline -i "), std::string::npos) << r.out;
  EXPECT_NE(read_file(run.path() / "out/Communities_net1.txt"), "");
  EXPECT_NE(read_file(run.path() / "out/net1_net2.meridox.nodes_algn.txt"), "");

  // meridox-multi runs the meridox installed beside it for the pair the
  // manifest gives no alignment for.
  if (installed.count("meridox-multi")) {
    const std::string manifest = "network a " + (example / "network_a.txt").string() +
                                 "\nnetwork b " + (example / "network_b.txt").string() +
                                 "\nscores a b " + (example / "scores.txt").string() + "\n";
    run.write("manifest.txt", manifest);
    r = run_program(bin + "/meridox-multi", {"-q", "manifest.txt", "-o", "classes.txt"}, run.path());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(run.path() / "classes.txt.pairs/a-b/net1_net2.meridox.nodes_algn.txt"));
    EXPECT_NE(read_file(run.path() / "classes.txt").find("a:"), std::string::npos);
  }

  // make uninstall removes every file installed, and nothing else; a second
  // one finds nothing to remove and says so.
  const std::string make = testing_support::find_on_path("make");
  if (make.empty()) GTEST_SKIP() << "make is not installed";
  prefix.write("bin/other-program", "kept\n");
  r = run_program(make, {"-s", "-C", SOURCE_DIR, "uninstall", std::string("BUILD=") + BUILD_DIR}, prefix.path());
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  std::vector<std::string> left;
  for (const auto& e : fs::recursive_directory_iterator(prefix.path())) {
    if (e.is_regular_file()) left.push_back(fs::relative(e.path(), prefix.path()).string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"bin/other-program"});
  EXPECT_FALSE(fs::exists(doc));
  r = run_program(make, {"-s", "-C", SOURCE_DIR, "uninstall", std::string("BUILD=") + BUILD_DIR}, prefix.path());
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("nothing was installed from"), std::string::npos) << r.err;
}

}  // namespace
