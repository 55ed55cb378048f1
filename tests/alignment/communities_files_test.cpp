#include "alignment/communities_files.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/run_program.hpp"
#include "support/run_state_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// A stand-in finder: says on which file it runs, logs its arguments and leaves
// two "k=" folders with a communities file each in its output folder.
const char kFakeFinder[] =
    "#!/bin/sh\n"
    "echo \"finder on $2\"\n"
    "printf '[%s]' \"$@\" >>finder_args.log\n"
    "echo >>finder_args.log\n"
    "mkdir -p \"$6/k=3\" \"$6/k=4\"\n"
    "echo \"0: k3-$6 \" >\"$6/k=3/communities\"\n"
    "echo \"0: k4-$6 \" >\"$6/k=4/communities\"\n";

// Runs the test body inside a fresh working directory.
class CommunitiesFilesTest : public RunStateTest {
 protected:
  void SetUp() override {
    RunStateTest::SetUp();
    previous_ = fs::current_path();
    fs::current_path(dir_.path());
  }
  void TearDown() override {
    fs::current_path(previous_);
    RunStateTest::TearDown();
  }

  void install_finder(const char* script) {
    dir_.write("CFinder_commandline", script);
    fs::permissions(dir_.path() / "CFinder_commandline", fs::perms::owner_all);
  }
  bool exists(const char* name) const { return fs::exists(dir_.path() / name); }

  // Runs make_communities_files1 and returns what it printed (the children's
  // output included) on standard output and standard error.
  std::pair<std::string, std::string> run(const char* pathA, const char* pathB) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    make_communities_files1(pathA, pathB);
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    return {out, testing::internal::GetCapturedStderr()};
  }

  TempDir dir_;
  fs::path previous_;
};

TEST_F(CommunitiesFilesTest, BothFilesPresentRunsNothing) {
  install_finder("#!/bin/sh\ntouch finder_ran\n");
  dir_.write("Communities_net1.txt", "0: P1 \n");
  dir_.write("Communities_net2.txt", "");
  auto [out, err] = run("a.txt", "b.txt");
  EXPECT_EQ(out, "a.txt b.txt Communities_net1.txt Communities_net2.txt\n");
  EXPECT_EQ(err, "");
  EXPECT_FALSE(exists("finder_ran"));
  EXPECT_STREQ(communities_fn1, "Communities_net1.txt");
  EXPECT_STREQ(communities_fn2, "Communities_net2.txt");
  EXPECT_EQ(dir_.read("Communities_net2.txt"), "");
}

TEST_F(CommunitiesFilesTest, RunsTheFinderForEachMissingFileInOrder) {
  install_finder(kFakeFinder);
  // The path reaches the finder as one argument, never through a shell.
  const char* pathA = "net a;$(touch pwned).txt";
  auto [out, err] = run(pathA, "b.txt");
  EXPECT_EQ(out,
            "net a;$(touch pwned).txt b.txt Communities_net1.txt Communities_net2.txt\n"
            "finder on net a;$(touch pwned).txt\n"
            "./CFinder_commandline -i net a;$(touch pwned).txt -t 1 -o CFinder_net1\n"
            "finder on b.txt\n"
            "cat ./CFinder_net2/k=*/communities >Communities_net2.txt\n");
  EXPECT_EQ(err, "");
  EXPECT_EQ(dir_.read("finder_args.log"),
            "[-i][net a;$(touch pwned).txt][-t][1][-o][CFinder_net1]\n"
            "[-i][b.txt][-t][1][-o][CFinder_net2]\n");
  EXPECT_FALSE(exists("pwned"));
  EXPECT_EQ(dir_.read("Communities_net1.txt"), "0: k3-CFinder_net1 \n0: k4-CFinder_net1 \n");
  EXPECT_EQ(dir_.read("Communities_net2.txt"), "0: k3-CFinder_net2 \n0: k4-CFinder_net2 \n");
  EXPECT_FALSE(exists("CFinder_net1"));
  EXPECT_FALSE(exists("CFinder_net2"));
}

TEST_F(CommunitiesFilesTest, OnlyTheMissingFileIsMade) {
  install_finder(kFakeFinder);
  dir_.write("Communities_net1.txt", "0: kept \n");
  auto [out, err] = run("a.txt", "b.txt");
  EXPECT_EQ(out,
            "a.txt b.txt Communities_net1.txt Communities_net2.txt\n"
            "finder on b.txt\n"
            "cat ./CFinder_net2/k=*/communities >Communities_net2.txt\n");
  EXPECT_EQ(dir_.read("finder_args.log"), "[-i][b.txt][-t][1][-o][CFinder_net2]\n");
  EXPECT_EQ(dir_.read("Communities_net1.txt"), "0: kept \n");
  EXPECT_EQ(dir_.read("Communities_net2.txt"), "0: k3-CFinder_net2 \n0: k4-CFinder_net2 \n");
}

// A finder that ends normally and finds nothing (no output folder, or one
// without communities) leaves an empty communities file, as the shell's
// concatenation would, and nothing is said.
TEST_F(CommunitiesFilesTest, FinderThatFindsNothingLeavesAnEmptyFile) {
  for (const char* script : {"#!/bin/sh\nexit 0\n", "#!/bin/sh\nmkdir -p \"$6/k=3\"\n"}) {
    fs::remove(dir_.path() / "Communities_net1.txt");
    fs::remove(dir_.path() / "Communities_net2.txt");
    install_finder(script);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const CommunitiesOutcome found = make_communities_files1("a.txt", "b.txt");
    std::fflush(stdout);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out,
              "a.txt b.txt Communities_net1.txt Communities_net2.txt\n"
              "./CFinder_commandline -i a.txt -t 1 -o CFinder_net1\n"
              "cat ./CFinder_net2/k=*/communities >Communities_net2.txt\n");
    EXPECT_EQ(err, "");
    EXPECT_TRUE(found.none_found_a && found.none_found_b);
    EXPECT_EQ(dir_.read("Communities_net1.txt"), "");
    EXPECT_EQ(dir_.read("Communities_net2.txt"), "");
    EXPECT_FALSE(exists("CFinder_net1"));
  }
}

// Only a finder that ended normally in this run is trusted: a failing or
// killed finder, or gathering that cannot be completed, leaves no
// communities file, and says why.
TEST_F(CommunitiesFilesTest, FailedFinderOrGatheringLeavesNoCommunitiesFile) {
  const std::string writes = std::string(kFakeFinder);
  const struct {
    const char* what;
    std::string script;
    std::string message;
  } cases[] = {
      {"refusing finder", writes + "exit 1\n",
       "meridox: ./CFinder_commandline failed on a.txt (exit status 1); the network has no "
       "communities in this run\n"},
      {"killed finder", writes + "kill -9 $$\n",
       "meridox: ./CFinder_commandline was ended by signal 9 while working on a.txt; the network "
       "has no communities in this run\n"},
      {"unwritable communities file", writes + "mkdir Communities_net1.txt.tmp.$PPID\n",
       "meridox: cannot gather the communities of a.txt: cannot write Communities_net1.txt: Is a "
       "directory; the network has no communities in this run\n"},
  };
  for (const auto& c : cases) {
    install_finder(c.script.c_str());
    dir_.write("Communities_net2.txt", "0: P1 \n");
    auto [out, err] = run("a.txt", "b.txt");
    EXPECT_EQ(err, c.message) << c.what;
    EXPECT_FALSE(exists("Communities_net1.txt")) << c.what;
    EXPECT_FALSE(exists("CFinder_net1")) << c.what;
    fs::remove_all(dir_.path() / ("Communities_net1.txt.tmp." + std::to_string(getpid())));
  }
}

// A finder folder left by an interrupted run is removed before the finder
// runs, so that its old communities are never gathered; a finder cut short
// by its work limit gives communities that are used, with a warning.
TEST_F(CommunitiesFilesTest, LeftoverFolderIsRemovedAndCutFinderIsUsed) {
  dir_.write("CFinder_net1/k=9/communities", "0: stale \n");
  install_finder((std::string(kFakeFinder) + "exit 3\n").c_str());
  dir_.write("Communities_net2.txt", "0: P1 \n");
  auto [out, err] = run("a.txt", "b.txt");
  EXPECT_EQ(err,
            "meridox: removing CFinder_net1, left from an interrupted run\n"
            "meridox: ./CFinder_commandline reached its work limit in a.txt: the communities of "
            "Communities_net1.txt are incomplete (the same on every machine)\n");
  EXPECT_EQ(dir_.read("Communities_net1.txt"), "0: k3-CFinder_net1 \n0: k4-CFinder_net1 \n");
  EXPECT_FALSE(exists("CFinder_net1"));
}

TEST_F(CommunitiesFilesTest, MissingFinderIsReported) {
  dir_.write("Communities_net2.txt", "0: P1 \n");
  auto [out, err] = run("a.txt", "b.txt");
  EXPECT_EQ(out,
            "a.txt b.txt Communities_net1.txt Communities_net2.txt\n"
            "./CFinder_commandline -i a.txt -t 1 -o CFinder_net1\n");
  EXPECT_NE(err.find("meridox: cannot start ./CFinder_commandline for a.txt: "),
            std::string::npos) << err;
  EXPECT_EQ(err.find("found no communities"), std::string::npos) << err;
  EXPECT_FALSE(exists("Communities_net1.txt"));
}

}  // namespace
