// Installing: every program lands in PREFIX/bin, and the installed meridox
// runs from any folder, finding the installed community finder by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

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
  if (!installed.count("meridox-multi")) return;
  const std::string manifest = "network a " + (example / "network_a.txt").string() +
                               "\nnetwork b " + (example / "network_b.txt").string() +
                               "\nscores a b " + (example / "scores.txt").string() + "\n";
  run.write("manifest.txt", manifest);
  r = run_program(bin + "/meridox-multi", {"-q", "manifest.txt", "-o", "classes.txt"}, run.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(run.path() / "classes.txt.pairs/a-b/net1_net2.meridox.nodes_algn.txt"));
  EXPECT_NE(read_file(run.path() / "classes.txt").find("a:"), std::string::npos);
}

}  // namespace
