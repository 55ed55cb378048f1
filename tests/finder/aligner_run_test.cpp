// meridox with the finder in its working directory and no communities files:
// the finder runs for both networks, its output is gathered into the
// communities files and its folders are gone afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::run_program;
using testing_support::TempDir;

// Two 4-cliques sharing an edge and a separate triangle; `p` prefixes the names.
std::string network(const std::string& p) {
  std::string text;
  const char* pairs[][2] = {{"1", "2"}, {"1", "3"}, {"1", "4"}, {"2", "3"}, {"2", "4"},
                            {"3", "4"}, {"3", "5"}, {"3", "6"}, {"4", "5"}, {"4", "6"},
                            {"5", "6"}, {"7", "8"}, {"8", "9"}, {"9", "7"}};
  for (const auto& pair : pairs) text += p + pair[0] + "\t" + p + pair[1] + "\n";
  return text;
}

TEST(AlignerWithFinder, FindsAndGathersTheCommunitiesOfBothNetworks) {
  TempDir dir;
  dir.write("net_a.txt", network("A"));
  dir.write("net_b.txt", network("B"));
  std::string scores;
  for (int i = 1; i <= 9; ++i) {
    std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    scores += a + " " + a + " 100\n" + b + " " + b + " 100\n" + a + " " + b + " 80\n";
  }
  dir.write("scores.txt", scores);
  fs::create_symlink(CFINDER_COMMANDLINE_BIN, dir.path() / "CFinder_commandline");

  auto r = run_program(MERIDOX_BIN, {"net_a.txt", "net_b.txt", "scores.txt"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("net_a.txt net_b.txt Communities_net1.txt Communities_net2.txt\n"
                       "./CFinder_commandline -i net_a.txt -t 1 -o CFinder_net1\n"
                       "cat ./CFinder_net2/k=*/communities >Communities_net2.txt\n"),
            std::string::npos)
      << r.out;
  for (const char* side : {"A", "B"}) {
    std::string s = side;
    EXPECT_EQ(dir.read(s == "A" ? "Communities_net1.txt" : "Communities_net2.txt"),
              "# 3-clique communities: a label, then the member proteins\n"
              "0: " + s + "1 " + s + "2 " + s + "3 " + s + "4 " + s + "5 " + s + "6 \n"
              "1: " + s + "7 " + s + "8 " + s + "9 \n"
              "# 4-clique communities: a label, then the member proteins\n"
              "0: " + s + "1 " + s + "2 " + s + "3 " + s + "4 \n"
              "1: " + s + "3 " + s + "4 " + s + "5 " + s + "6 \n")
        << side;
  }
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.push_back(e.path().filename());
  std::sort(left.begin(), left.end());
  // Beside each communities file, the record of the network it was made from.
  EXPECT_EQ(left, (std::vector<std::string>{"CFinder_commandline", "Communities_net1.txt",
                                            "Communities_net1.txt.source", "Communities_net2.txt",
                                            "Communities_net2.txt.source",
                                            "net1_net2.meridox.edges_algn.txt",
                                            "net1_net2.meridox.nodes_algn.txt", "net_a.txt",
                                            "net_b.txt", "scores.txt"}));
}

}  // namespace
