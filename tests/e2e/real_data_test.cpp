// meridox on the real yeast network against its noisier copy, whose true
// pairs are known: the sequence mode must recover nearly all of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;

TEST(RealData, YeastAgainstItsNoisyCopyRecoversTheTruePairs) {
  const fs::path data = fs::path(SHARED_DATA) / "yeast-noise";
  // The run needs the shared network files. Where scores.txt is absent the test is skipped, so a
  // checkout without the data does not fail.
  if (!fs::exists(data / "scores.txt")) GTEST_SKIP() << "no shared data at " << data;
  testing_support::TempDir dir;
  auto r = testing_support::run_program(
      MERIDOX_BIN,
      {(data / "syeast0.net").string(), (data / "syeast25.net").string(),
       (data / "scores.txt").string()},
      dir.path());
  ASSERT_EQ(r.status, 0) << r.err;

  std::map<std::string, std::string> truth;
  std::istringstream t(testing_support::read_file(data / "truth.txt"));
  for (std::string a, b; t >> a >> b;) truth[a] = b;

  std::istringstream pairs(dir.read("net1_net2.meridox.nodes_algn.txt"));
  std::set<std::string> seen_a, seen_b;
  std::size_t lines = 0, correct = 0;
  // The count rises after a whole triple has been read, so a cut last line is not counted. A name
  // without a known partner gets an empty string from truth, which no token b can equal, and so
  // counts as wrong.
  for (std::string a, b, s; pairs >> a >> b >> s; ++lines) {
    EXPECT_TRUE(seen_a.insert(a).second) << a << " aligned twice";
    EXPECT_TRUE(seen_b.insert(b).second) << b << " aligned twice";
    correct += truth[a] == b;
  }
  EXPECT_EQ(lines, 1004u);
  // With 1004 pairs, 990 right leaves room for at most 14 wrong ones.
  EXPECT_GE(correct, 990u);
  EXPECT_GT(dir.read("net1_net2.meridox.edges_algn.txt").size(), 0u);
}

}  // namespace
