// The synthetic benchmark generator: same seed, same files; the true pairs,
// scores and annotations agree with the networks it wrote.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "common/text_input.hpp"
#include "eval/label_pairs.hpp"
#include "network/interaction_network.hpp"
#include "support/run_program.hpp"

using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;

namespace {

const std::string kGenerator = std::string(SOURCE_DIR) + "/bench/quality/generate_benchmark.py";
const char* kFiles[] = {"network_a.txt", "network_b.txt", "scores.txt", "truth.txt",
                        "gene_ontology.1_2.obo", "annotations.gaf", "intact.gene_assocs.txt",
                        "summary.json"};

bool have_python() {
  TempDir dir;
  return run_program("/usr/bin/env", {"python3", "--version"}, dir.path()).status == 0;
}

void generate(const TempDir& dir, const std::string& seed, const std::string& level) {
  auto r = run_program("/usr/bin/env",
                       {"python3", kGenerator, "--proteins", "300", "--divergence", level,
                        "--seed", seed, "--out", "out"},
                       dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
}

void read_network(CGraph& g, const std::filesystem::path& path) {
  std::istringstream lines(read_file(path));
  for (std::string line; std::getline(lines, line);) g.LineProcess(line, 1);
}

}  // namespace

TEST(Generator, SameSeedSameFilesOtherSeedOtherFiles) {
  if (!have_python()) GTEST_SKIP() << "python3 not available";
  TempDir one, two, three;
  generate(one, "11", "mid");
  generate(two, "11", "mid");
  generate(three, "12", "mid");
  for (const char* name : kFiles) {
    EXPECT_EQ(read_file(one.path() / "out" / name), read_file(two.path() / "out" / name)) << name;
  }
  EXPECT_NE(read_file(one.path() / "out/network_a.txt"),
            read_file(three.path() / "out/network_a.txt"));
}

TEST(Generator, TruthScoresAndAnnotationsAgreeWithTheNetworks) {
  if (!have_python()) GTEST_SKIP() << "python3 not available";
  TempDir dir;
  generate(dir, "5", "high");
  const auto out = dir.path() / "out";
  CGraph a, b;
  read_network(a, out / "network_a.txt");
  read_network(b, out / "network_b.txt");
  const CNodes& na = *a.get_cnodes();
  const CNodes& nb = *b.get_cnodes();

  // True pairs name proteins of the networks, one to one.
  auto truth = meridox::eval::read_label_pairs((out / "truth.txt").string(), na, nb);
  ASSERT_EQ(truth.error, "");
  ASSERT_GT(truth.pairs.size(), 150u);
  std::set<int32_t> seen_a, seen_b;
  for (auto [x, y] : truth.pairs) {
    EXPECT_TRUE(seen_a.insert(x).second);
    EXPECT_TRUE(seen_b.insert(y).second);
  }

  // Every protein has a self-score; true pairs are usually, not always, the best hit.
  std::set<std::string> self_scored;
  std::map<int32_t, std::pair<double, int32_t>> best_of_a;  // protein of A -> (score, B partner)
  meridox::TextInput in;
  ASSERT_TRUE(in.open((out / "scores.txt").string()));
  std::string_view t1, t2, t3;
  while (in.next_token(t1) && in.next_token(t2) && in.next_token(t3)) {
    std::string x(t1), y(t2);
    double s = std::stod(std::string(t3));
    if (x == y) self_scored.insert(x);
    if (na.Search(y) >= 0) std::swap(x, y);
    int32_t ia = na.Search(x), ib = nb.Search(y);
    if (ia < 0 || ib < 0) continue;
    auto& best = best_of_a.try_emplace(ia, -1.0, -1).first->second;
    if (s > best.first) best = {s, ib};
  }
  for (int32_t i = 0; i < na.GetNumNodes(); ++i) EXPECT_TRUE(self_scored.count(na.GetLabel(i)));
  for (int32_t i = 0; i < nb.GetNumNodes(); ++i) EXPECT_TRUE(self_scored.count(nb.GetLabel(i)));
  std::size_t true_best = 0;
  for (auto [x, y] : truth.pairs) true_best += best_of_a.count(x) && best_of_a[x].second == y;
  EXPECT_GT(true_best, truth.pairs.size() / 2);
  EXPECT_LT(true_best, truth.pairs.size());

  // Annotations use terms that the ontology defines.
  std::set<std::string> terms;
  std::istringstream obo(read_file(out / "gene_ontology.1_2.obo"));
  for (std::string line; std::getline(obo, line);) {
    if (line.rfind("id: GO:", 0) == 0) terms.insert(line.substr(4));
  }
  std::istringstream gaf(read_file(out / "annotations.gaf"));
  std::size_t lines = 0;
  for (std::string line; std::getline(gaf, line);) {
    std::istringstream tokens(line);
    std::string db, name, symbol, go;
    if (!(tokens >> db >> name >> symbol >> go)) continue;
    ++lines;
    EXPECT_TRUE(terms.count(go)) << go;
    EXPECT_TRUE(na.Search(name) >= 0 || nb.Search(name) >= 0) << name;
  }
  EXPECT_GT(lines, 100u);
}

TEST(Baselines, MutualBestHitsAndRandomPairing) {
  if (!have_python()) GTEST_SKIP() << "python3 not available";
  TempDir dir;
  dir.write("a.net", "a1 a2\na2 a3\n");
  dir.write("b.net", "b1 b2\n");
  // Best of a1 is b2 (the pair written B first), of a2 b2, of b1 a1, of b2 a2:
  // only a2-b2 is mutual. Self- and within-network scores are not hits.
  dir.write("scores.txt", "a1 b1 50\nb2 a1 60\na2 b2 70\na2 a2 100\na2 b1 10\nb1 b1 90\n");
  const std::string script = std::string(SOURCE_DIR) + "/bench/quality/baselines.py";
  auto r = run_program("/usr/bin/env",
                       {"python3", script, "mutual-best", "a.net", "b.net", "scores.txt", "mbh.txt"},
                       dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("mbh.txt"), "a2\tb2\t70.000000\n");

  r = run_program("/usr/bin/env",
                  {"python3", script, "random", "a.net", "b.net", "1", "random.txt"}, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(dir.read("random.txt"));
  std::set<std::string> left, right;
  for (std::string a, b, s; lines >> a >> b >> s;) {
    EXPECT_TRUE(left.insert(a).second);
    EXPECT_TRUE(right.insert(b).second);
  }
  EXPECT_EQ(right, (std::set<std::string>{"b1", "b2"}));
  EXPECT_EQ(left.size(), 2u);
}
