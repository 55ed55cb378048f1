// The synthetic benchmark generator: same seed, same files; the true pairs,
// scores and annotations agree with the networks it wrote.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_input.hpp"
#include "network/label_pairs.hpp"
#include "network/interaction_network.hpp"
#include "support/run_program.hpp"

using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;

namespace {

const std::string kGenerator = std::string(SOURCE_DIR) + "/bench/quality/generate_benchmark.py";
// Files that describe networks A and B; the bundled example holds the first eight.
const char* kFiles[] = {"network_a.txt", "network_b.txt", "scores.txt", "truth.txt",
                        "gene_ontology.1_2.obo", "annotations.gaf", "intact.gene_assocs.txt",
                        "summary.json", "proteome_a.fasta", "proteome_b.fasta"};
constexpr std::size_t kExampleFiles = 8;

bool have_python() {
  TempDir dir;
  return run_program("/usr/bin/env", {"python3", "--version"}, dir.path()).status == 0;
}

void generate(const TempDir& dir, const std::string& seed, const std::string& level,
              const std::vector<std::string>& more = {}, const std::string& proteins = "300") {
  std::vector<std::string> args = {"python3", kGenerator, "--proteins", proteins, "--divergence",
                                   level, "--seed", seed, "--out", "out"};
  args.insert(args.end(), more.begin(), more.end());
  auto r = run_program("/usr/bin/env", args, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
}

// Protein name -> sequence, from a FASTA file of one-word headers.
std::map<std::string, std::string> read_fasta(const std::filesystem::path& path) {
  std::map<std::string, std::string> seqs;
  std::istringstream lines(read_file(path));
  std::string* current = nullptr;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == '>') {
      current = &seqs[line.substr(1)];
    } else if (current) {
      *current += line;
    }
  }
  return seqs;
}

// Distinct words of four residues that two sequences have in common.
std::size_t shared_words(const std::string& x, const std::string& y) {
  std::set<std::string> words;
  for (std::size_t k = 0; k + 4 <= x.size(); ++k) words.insert(x.substr(k, 4));
  std::set<std::string> common;
  for (std::size_t k = 0; k + 4 <= y.size(); ++k) {
    if (words.count(y.substr(k, 4))) common.insert(y.substr(k, 4));
  }
  return common.size();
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
  EXPECT_NE(read_file(one.path() / "out/proteome_a.fasta"),
            read_file(three.path() / "out/proteome_a.fasta"));
}

// The quality table (docs/quality.md) and the tests on the example rely on
// the generator writing the bundled example byte for byte.
TEST(Generator, RemakesTheBundledExample) {
  if (!have_python()) GTEST_SKIP() << "python3 not available";
  TempDir dir;
  generate(dir, "7", "low", {}, "40");
  for (std::size_t k = 0; k < kExampleFiles; ++k) {
    EXPECT_EQ(read_file(dir.path() / "out" / kFiles[k]),
              read_file(std::filesystem::path(SOURCE_DIR) / "example" / kFiles[k]))
        << kFiles[k];
  }
}

TEST(Generator, FurtherSpeciesLeaveTheFirstTwoAsTheyWere) {
  if (!have_python()) GTEST_SKIP() << "python3 not available";
  TempDir two, three;
  generate(two, "3", "mid", {}, "120");
  generate(three, "3", "mid", {"--species", "3"}, "120");
  // The summary and the annotation files also describe network C.
  for (const char* name : {"network_a.txt", "network_b.txt", "scores.txt", "truth.txt",
                           "gene_ontology.1_2.obo", "proteome_a.fasta", "proteome_b.fasta"}) {
    EXPECT_EQ(read_file(two.path() / "out" / name), read_file(three.path() / "out" / name))
        << name;
  }
  const auto out = three.path() / "out";
  CGraph a, c;
  read_network(a, out / "network_a.txt");
  read_network(c, out / "network_c.txt");
  auto truth = meridox::read_label_pairs((out / "truth_a_c.txt").string(), *a.get_cnodes(),
                                               *c.get_cnodes());
  ASSERT_EQ(truth.error, "");
  EXPECT_GT(truth.pairs.size(), 80u);
  EXPECT_NE(read_file(out / "annotations.gaf").find("\tPC0"), std::string::npos);

  // groups.txt gives every protein of every network one group, and the true
  // pairs of A and C share theirs.
  std::map<std::string, std::string> group;
  std::istringstream lines(read_file(out / "groups.txt"));
  for (std::string token, name; lines >> token >> name;) {
    EXPECT_TRUE(group.emplace(token, name).second) << token;
  }
  std::size_t proteins = 0;
  for (const auto& [species, g] : {std::pair<std::string, CGraph*>{"a", &a}, {"c", &c}}) {
    for (int32_t i = 0; i < g->get_num_nodes(); ++i) {
      EXPECT_TRUE(group.count(species + ":" + g->get_cnodes()->GetLabel(i)));
    }
    proteins += g->get_num_nodes();
  }
  CGraph b;
  read_network(b, out / "network_b.txt");
  EXPECT_EQ(group.size(), proteins + b.get_num_nodes());
  for (const auto& [x, y] : truth.pairs) {
    EXPECT_EQ(group["a:" + std::string(a.get_cnodes()->GetLabel(x))],
              group["c:" + std::string(c.get_cnodes()->GetLabel(y))]);
  }
  // Every further pair has its score file, with self-scores of both networks.
  for (const char* name : {"scores_a_c.txt", "scores_b_c.txt"}) {
    const std::string text = read_file(out / name);
    EXPECT_NE(text.find("PC0001\tPC0001\t"), std::string::npos) << name;
    EXPECT_NE(text.find(name[7] == 'a' ? "PA0001\tPA0001\t" : "PB0001\tPB0001\t"),
              std::string::npos) << name;
  }
}

// Every protein of a network has a sequence, and true pairs, which descend
// from one ancestral protein, share far more of their sequence than shuffled
// pairs do.
TEST(Generator, ProteomesFollowTheTree) {
  if (!have_python()) GTEST_SKIP() << "python3 not available";
  TempDir dir;
  generate(dir, "4", "mid");
  const auto out = dir.path() / "out";
  CGraph a, b;
  read_network(a, out / "network_a.txt");
  read_network(b, out / "network_b.txt");
  const auto seqs_a = read_fasta(out / "proteome_a.fasta");
  const auto seqs_b = read_fasta(out / "proteome_b.fasta");
  ASSERT_EQ(seqs_a.size(), static_cast<std::size_t>(a.get_num_nodes()));
  ASSERT_EQ(seqs_b.size(), static_cast<std::size_t>(b.get_num_nodes()));
  for (const auto& [name, seq] : seqs_a) {
    EXPECT_GE(a.get_cnodes()->Search(name), 0) << name;
    EXPECT_GE(seq.size(), 30u) << name;
    EXPECT_EQ(seq.find_first_not_of("ACDEFGHIKLMNPQRSTVWY"), std::string::npos) << name;
  }
  std::vector<std::pair<std::string, std::string>> truth;
  std::istringstream lines(read_file(out / "truth.txt"));
  for (std::string x, y; lines >> x >> y;) truth.emplace_back(x, y);
  ASSERT_GT(truth.size(), 100u);
  std::size_t true_closer = 0;
  for (std::size_t k = 0; k < truth.size(); ++k) {
    const std::string& x = seqs_a.at(truth[k].first);
    const auto& other = truth[(k + 1) % truth.size()].second;
    true_closer += shared_words(x, seqs_b.at(truth[k].second)) > shared_words(x, seqs_b.at(other));
  }
  EXPECT_GT(true_closer, truth.size() * 9 / 10);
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
  auto truth = meridox::read_label_pairs((out / "truth.txt").string(), na, nb);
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
  std::string_view t;  // valid until the next read: copied at once
  for (;;) {
    if (!in.next_token(t)) break;
    std::string x(t);
    if (!in.next_token(t)) break;
    std::string y(t);
    if (!in.next_token(t)) break;
    double s = std::stod(std::string(t));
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
