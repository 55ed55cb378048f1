#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "driver/state/score_matrix.hpp"
#include "network/interaction_network.hpp"
#include "network/pair_scores.hpp"
#include "network/protein_registry.hpp"
#include "ontology/ontology_fixture.hpp"
#include "ontology/ontology_rw.hpp"
#include "scoring/function_merge.hpp"
#include "common/diagnostics.hpp"
#include "common/split_work.hpp"
#include "support/run_program.hpp"

using namespace ontology_fixture;

namespace {

// The straightforward merge: every pair computed on its own, from copies of
// the two lists, exactly as the function mode defines it.
void reference_merge(const COntology_RW& ont, const CNodes& reg, const IdList& a_ids,
                     const IdList& b_ids, double theta, ScoreMatrix scores) {
  for (std::size_t i = 0; i < a_ids.size(); ++i) {
    for (std::size_t j = 0; j < b_ids.size(); ++j) {
      IdList l1 = reg.get_goids_from_node(a_ids[i]);
      IdList l2 = reg.get_goids_from_node(b_ids[j]);
      const double f = ont.function_similarity(l1, l2, 2);
      scores[i][j] = scores[i][j] * theta + (1 - theta) * f;
    }
  }
}

struct Matrix {
  Matrix(long rows, long cols) : n(rows), m(cols), cells(Alloc2(rows, cols)) {}
  ~Matrix() { Free(n, cells); }
  long n, m;
  ScoreMatrix cells;
};

// The blended table of proteins a_ids against b_ids: the sequence scores of
// `seq` (its non-zero cells stored) and the functional similarity, weighted
// by theta.
PairScores blended(const COntology_RW& ont, const CNodes& reg, const IdList& a_ids,
                   const IdList& b_ids, const Matrix& seq, double theta) {
  SparseRowsBuilder stored;
  for (long i = 0; i < seq.n; ++i) {
    for (long j = 0; j < seq.m; ++j) {
      if (seq.cells[i][j] != 0.0) stored.add(static_cast<int32_t>(j), seq.cells[i][j]);
    }
    stored.end_row();
  }
  PairScores table = stored.finish(static_cast<int32_t>(seq.m));
  table.blend(theta, std::make_shared<const FunctionScores>(function_scores(ont, reg, a_ids, b_ids)));
  return table;
}

// Every cell of `table`, read one at a time, by whole rows, by rows read
// through the columns in a scrambled order with repeats, and from the dense
// copy, holds the bits of `expected`.
void expect_cells(const PairScores& table, const Matrix& expected, const std::string& what) {
  const auto n = static_cast<int32_t>(expected.n), m = static_cast<int32_t>(expected.m);
  ASSERT_EQ(table.rows(), n);
  ASSERT_EQ(table.cols(), m);
  auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  IdList all(m), scrambled;
  for (int32_t j = 0; j < m; ++j) all[j] = j;
  for (int32_t j = 0; j < m; ++j) scrambled.push_back((j * 7 + 3) % m);
  for (int32_t j = 0; j < m; j += 2) scrambled.push_back(j);
  PairScores::RowReader reader(table);
  std::vector<double> row(scrambled.size());
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < m; ++j) {
      ASSERT_TRUE(same(table.at(i, j), expected.cells[i][j])) << what << " cell " << i << " " << j;
    }
    reader.read(i, all.data(), all.size(), row.data());
    for (int32_t j = 0; j < m; ++j) {
      ASSERT_TRUE(same(row[j], expected.cells[i][j])) << what << " row " << i << " col " << j;
    }
    reader.read(i, scrambled.data(), scrambled.size(), row.data());
    for (std::size_t k = 0; k < scrambled.size(); ++k) {
      ASSERT_TRUE(same(row[k], expected.cells[i][scrambled[k]])) << what << " row " << i;
    }
    int32_t visited = 0;
    table.for_each_cell(i, [&](int32_t j, double v) {
      EXPECT_EQ(j, visited++);
      EXPECT_TRUE(same(v, expected.cells[i][j])) << what << " visit " << i << " " << j;
    });
    EXPECT_EQ(visited, m);
  }
}

// A random ontology, annotation counts and GO lists of two networks' proteins.
struct RandomCase {
  explicit RandomCase(unsigned seed);

  std::mt19937 rng;
  std::unique_ptr<COntology_RW> ont = std::make_unique<COntology_RW>();
  CNodes reg;
  IdList a_ids, b_ids;

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
  // Whether a pair of proteins would compare two terms more similar than 1.
  bool has_similarity_above_one() const;
};

RandomCase::RandomCase(unsigned seed) : rng(seed) {
  static const char* const kNames[] = {"cellular_component", "molecular_function",
                                       "biological_process", "other_namespace"};
  const int n_terms = 4 + pick(120);
  std::vector<int> ns(n_terms);
  std::string obo;
  auto goid = [](int k) { return "GO:" + std::to_string(1000000 + k); };
  for (int k = 0; k < n_terms; ++k) {
    ns[k] = k < 3 ? k : (chance(0.03) ? 3 : pick(3));
    std::vector<std::string> lines;
    const int parents = k < 3 || chance(0.05) ? 0 : 1 + pick(3);
    for (int p = 0; p < parents; ++p) {
      int target = pick(k);
      if (ns[target] != ns[k] && !chance(0.1)) continue;
      lines.push_back(chance(0.6) ? "is_a: " + goid(target)
                                  : "relationship: part_of " + goid(target));
    }
    if (chance(0.03)) lines.push_back("is_obsolete: true");
    obo += stanza(goid(k), kNames[ns[k]], lines);
  }
  load_obo(*ont, obo);
  const int stored = ont->n_terms();

  const int n_a = 1 + pick(30), n_b = 1 + pick(40);
  for (int i = 0; i < n_a; ++i) a_ids.push_back(reg.Add("a" + std::to_string(i)));
  for (int j = 0; j < n_b; ++j) {
    // Now and then a protein of both networks.
    b_ids.push_back(reg.Add(chance(0.1) ? "a" + std::to_string(pick(n_a)) : "b" + std::to_string(j)));
  }
  const int n_prot = reg.GetNumNodes();

  // Association lines, mostly each protein's together, sometimes scattered;
  // sometimes a namespace gets none at all.
  const bool skip_mf = chance(0.1);
  std::string lines;
  for (int k = 0; k < n_prot * 3; ++k) {
    const int protein = chance(0.8) ? k / 3 : pick(n_prot);
    const int term = pick(stored);
    if (skip_mf && ont->term(term).get_ont_type() == kMolecularFunction) continue;
    lines += assoc(reg.GetLabel(protein), ont->term(term).get_goid());
  }
  load_associations(*ont, reg, lines);

  // GO lists: merged terms, copies of another protein's list, or lists with
  // a term twice.
  for (int p = 0; p < n_prot; ++p) {
    CNode& node = reg.node(p);
    if (p > 0 && chance(0.2)) {
      node.goids() = reg.node(pick(p)).goids();
      continue;
    }
    const int n = chance(0.15) ? 0 : 1 + pick(5);
    for (int k = 0; k < n; ++k) node.add_goid1(pick(stored), ont.get());
    if (!node.goids().empty() && chance(0.1)) node.goids().push_back(node.goids().front());
  }
}

bool RandomCase::has_similarity_above_one() const {
  for (int32_t a : a_ids) {
    for (int32_t b : b_ids) {
      for (int32_t t1 : reg.node(a).goids()) {
        for (int32_t t2 : reg.node(b).goids()) {
          const int32_t ns = ont->term(t1).get_ont_type();
          if (ns != ont->term(t2).get_ont_type() || ns < 1 || ns > 2) continue;
          if (ont->get_sem_sim(t1, t2) > 1) return true;
        }
      }
    }
  }
  return false;
}

// Every cell of the blended table against function_similarity pair by pair.
TEST(FunctionMerge, SameBitsAsPairByPairOnRandomOntologies) {
  int checked = 0;
  for (unsigned seed = 1; checked < 150; ++seed) {
    RandomCase c(seed);
    if (c.has_similarity_above_one()) continue;
    const long n_a = static_cast<long>(c.a_ids.size()), n_b = static_cast<long>(c.b_ids.size());
    Matrix seq(n_a, n_b), slow(n_a, n_b);
    for (long i = 0; i < n_a; ++i) {
      for (long j = 0; j < n_b; ++j) {
        const double v = c.chance(0.3) ? 0.0 : std::uniform_real_distribution<double>(0, 1)(c.rng);
        seq.cells[i][j] = slow.cells[i][j] = v;
      }
    }
    const double thetas[] = {1.0, 0.75, 0.5, 0.5 + c.pick(1000) / 2000.0};
    const double theta = thetas[seed % 4];
    PairScores table = blended(*c.ont, c.reg, c.a_ids, c.b_ids, seq, theta);
    reference_merge(*c.ont, c.reg, c.a_ids, c.b_ids, theta, slow.cells);
    expect_cells(table, slow, "seed " + std::to_string(seed));
    if (HasFatalFailure()) return;
    // The dense copy (on two cores for every other case) holds the same cells.
    const int64_t usual_floor = meridox::split_floor();
    meridox::split_floor() = seed % 2 ? 0 : usual_floor;
    ASSERT_TRUE(table.make_dense());
    meridox::split_floor() = usual_floor;
    expect_cells(table, slow, "dense, seed " + std::to_string(seed));
    ++checked;
  }
}

// The table of A proteins `a_ids` of a case against its B proteins, as the
// message that ends its making ("" if none), with the end turned into an
// exception.
std::string stop_message(const RandomCase& c, const IdList& a_ids) {
  struct Stopped {};
  meridox::set_failure_handler([](int) { throw Stopped{}; });
  testing::internal::CaptureStderr();
  try {
    function_scores(*c.ont, c.reg, a_ids, c.b_ids);
  } catch (const Stopped&) {
  }
  meridox::set_failure_handler(nullptr);
  return testing::internal::GetCapturedStderr();
}

// Two A proteins that each stop the making of the table, with different
// messages: in either order, the message is the first protein's, as a pass
// over the pairs meets it first.
TEST(FunctionMerge, StopsWhereAPassOverThePairsStops) {
  int checked = 0;
  for (unsigned seed = 1; checked < 1 && seed < 3000; ++seed) {
    RandomCase c(seed);
    if (!c.has_similarity_above_one()) continue;
    std::vector<std::pair<int32_t, std::string>> stoppers;
    for (int32_t a : c.a_ids) {
      std::string message = stop_message(c, {a});
      if (message.empty()) continue;
      if (!stoppers.empty() && stoppers[0].second == message) continue;
      stoppers.emplace_back(a, std::move(message));
      if (stoppers.size() == 2) break;
    }
    if (stoppers.size() < 2) continue;
    for (int first : {0, 1}) {
      const IdList pair = {stoppers[first].first, stoppers[1 - first].first};
      EXPECT_EQ(stop_message(c, pair), stoppers[first].second) << "seed " << seed;
    }
    ++checked;
  }
  EXPECT_EQ(checked, 1);
}

TEST(FunctionMerge, PairWithoutTermsKeepsWeightedSequenceScore) {
  COntology_RW ont;
  CNodes reg;
  load_obo(ont, stanza("GO:0003674", "molecular_function"));
  const IdList a{reg.Add("P")}, b{reg.Add("Q")};
  load_associations(ont, reg, assoc("P", "GO:0003674"));
  reg.node(a[0]).add_goid1(0, &ont);
  Matrix m(1, 1);
  m.cells[0][0] = 0.4;
  EXPECT_DOUBLE_EQ(blended(ont, reg, a, b, m, 0.75).at(0, 0), 0.3);
  EXPECT_EQ(blended(ont, reg, a, b, m, 1.0).at(0, 0), 0.4);
}

TEST(FunctionMerge, SameBitsAsPairByPairOnRealOntologyAndAnnotations) {
  const std::filesystem::path data(SHARED_DATA);
  const std::filesystem::path gz = data / "go" / "go-basic-2022-07-01.obo.gz";
  const std::filesystem::path yeast = data / "yeast-noise";
  if (!std::filesystem::exists(gz) || !std::filesystem::exists(yeast)) {
    GTEST_SKIP() << "no shared data";
  }
  COntology_RW ont;
  load_obo_gz(ont, gz);
  if (HasFatalFailure()) return;

  CGraph a, b;
  a.Read((yeast / "syeast0.net").c_str(), 1);
  b.Read((yeast / "syeast25.net").c_str(), 1);
  CNodes reg;
  IdList a_ids, b_ids;
  // The first rows of A against the whole of B.
  for (int32_t i = 0; i < 40; ++i) a_ids.push_back(reg.Add(a.get_cnodes()->GetLabel(i)));
  for (int32_t j = 0; j < b.get_num_nodes(); ++j) {
    b_ids.push_back(reg.Add(b.get_cnodes()->GetLabel(j)));
  }
  const std::string annotations = (yeast / "annotations.gaf").string();
  ont.add_protein_associations(annotations.c_str(), reg.get_trie());
  std::FILE* f = std::fopen(annotations.c_str(), "r");
  ASSERT_NE(f, nullptr);
  reg.add_gene_associations_isoform(f, &ont);
  std::fclose(f);

  const long n_a = static_cast<long>(a_ids.size()), n_b = static_cast<long>(b_ids.size());
  Matrix seq(n_a, n_b), slow(n_a, n_b);
  std::mt19937 rng(5);
  for (long i = 0; i < n_a; ++i) {
    for (long j = 0; j < n_b; ++j) {
      seq.cells[i][j] = slow.cells[i][j] = std::uniform_real_distribution<double>(0, 1)(rng);
    }
  }
  const PairScores table = blended(ont, reg, a_ids, b_ids, seq, 0.516);
  reference_merge(ont, reg, a_ids, b_ids, 0.516, slow.cells);
  expect_cells(table, slow, "yeast-noise");
  // The annotations took effect: the first protein resembles some of B.
  long related = 0;
  for (int32_t j : b_ids) {
    related += ont.function_similarity(reg.get_goids_from_node(a_ids[0]),
                                       reg.get_goids_from_node(j), 2) > 0;
  }
  EXPECT_GT(related, 0);
}

}  // namespace
