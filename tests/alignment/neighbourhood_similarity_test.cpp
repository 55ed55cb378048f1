#include "alignment/neighbourhood_similarity.hpp"

#include <gtest/gtest.h>

#include <random>

#include "common/split_work.hpp"
#include "support/score_tables.hpp"

namespace {

// Two small networks and a score matrix of their own, addressed by label.
struct Fixture {
  CGraph g1, g2;
  std::vector<std::vector<double>> cells;
  PairScores scores;

  Fixture(const std::string& a, const std::string& b) {
    read_network_text(g1, a);
    read_network_text(g2, b);
    cells.assign(g1.get_num_nodes(), std::vector<double>(g2.get_num_nodes(), 0.0));
  }
  int32_t a(const char* label) { return g1.get_cnodes()->Search(label); }
  int32_t b(const char* label) { return g2.get_cnodes()->Search(label); }
  void set(const char* x, const char* y, double s) { cells[a(x)][b(y)] = s; }
  // The cells as a table, sparse (non-zero cells stored) or dense.
  const PairScores* matrix(bool dense = false) {
    scores = table_of(cells, dense);
    return &scores;
  }
};

// The similarity of one candidate pair, with the aligned pairs given by label.
double similarity(Fixture& f, const char* x, const char* y,
                  const std::vector<std::pair<const char*, const char*>>& aligned) {
  IdList core1, core2;
  for (auto [p, q] : aligned) {
    core1.push_back(f.a(p));
    core2.push_back(f.b(q));
  }
  CSimilarity sim(f.matrix(), &f.g1, &f.g2);
  sim.init({f.a(x)}, {f.b(y)}, core1, core2);
  testing::internal::CaptureStdout();
  sim.get_neighbours();
  PairScores m = sim.get_sim_mat();
  testing::internal::GetCapturedStdout();
  double cell = m.at(0, 0);
  EXPECT_EQ(cell, sim.get_sim(0, 0));
  return cell;
}

TEST(NeighbourhoodSimilarity, AddsAQuarterOfTheAlignedPairsAroundBoth) {
  Fixture f("a a1\na a2\nz a3\n", "b b1\nb2 y\nb3 y\nb b4\n");
  f.set("a", "b", 0.3);
  f.set("a1", "b1", 0.8);
  f.set("a2", "b2", 0.4);
  f.set("a1", "b3", 0.2);
  // No aligned neighbours on either side: the pair's own score.
  EXPECT_EQ(similarity(f, "a", "b", {}), 0.3);
  EXPECT_EQ(similarity(f, "a", "b", {{"a3", "b4"}}), 0.3);
  // a neighbours a1 and a2, b only b1.
  EXPECT_DOUBLE_EQ(similarity(f, "a", "b", {{"a1", "b1"}, {"a2", "b2"}}), 0.5);
}

TEST(NeighbourhoodSimilarity, EachSharedPairCounts) {
  Fixture f("a a1\na a2\n", "b b1\nb b2\n");
  f.set("a", "b", 0.3);
  f.set("a1", "b1", 0.8);
  f.set("a2", "b2", 0.4);
  f.set("a1", "b2", 0.9);
  EXPECT_DOUBLE_EQ(similarity(f, "a", "b", {{"a1", "b1"}, {"a2", "b2"}}), 0.6);
  // Only aligned pairs count, not every neighbour pair: (a1, b2) is not aligned.
  EXPECT_DOUBLE_EQ(similarity(f, "a", "b", {{"a1", "b1"}}), 0.5);
}

TEST(NeighbourhoodSimilarity, ProteinAlignedTwiceContributesOnlyThroughItsPairs) {
  Fixture f("a a1\n", "b b3\nb1 x\n");
  f.set("a", "b", 0.3);
  f.set("a1", "b1", 0.8);
  f.set("a1", "b3", 0.2);
  EXPECT_DOUBLE_EQ(similarity(f, "a", "b", {{"a1", "b1"}, {"a1", "b3"}}), 0.35);
}

TEST(NeighbourhoodSimilarity, RecordsListAlignedPositionsInNeighbourOrder) {
  Fixture f("a a1\na a2\n", "b b1\n");
  CSimilarity sim(f.matrix(), &f.g1, &f.g2);
  // a1 stands at positions 1 and 3, a2 at 0.
  sim.init({f.a("a")}, {f.b("b")}, {f.a("a2"), f.a("a1"), f.a("a"), f.a("a1")},
           {f.b("b1"), f.b("b1"), f.b("b1"), f.b("b1")});
  testing::internal::CaptureStdout();
  sim.get_neighbours();
  testing::internal::GetCapturedStdout();
  // a's neighbours in list order: a1 (id 1), then a2 (id 2).
  EXPECT_EQ(sim.record1(0).nei, (IdList{1, 3, 0}));
  EXPECT_EQ(sim.record1(0).dist, (IdList{1, 1, 1}));
  EXPECT_EQ(sim.record2(0).nei, (IdList{0, 1, 2, 3}));  // b1 stands in all four pairs
}

TEST(NeighbourhoodSimilarity, AddNeiKeepsEachPositionOnce) {
  std::unique_ptr<ProtNei> record;
  add_nei(record, 4, 1);
  add_nei(record, 2, 1);
  add_nei(record, 4, 1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->prot, 0);
  EXPECT_EQ(record->nei, (IdList{4, 2}));
  EXPECT_EQ(isin(2, record->nei), 1);
  EXPECT_EQ(isin(7, record->nei), -1);
}

TEST(NeighbourhoodSimilarity, ProgressLinesAndEmptySides) {
  std::string text_a;
  for (int k = 0; k < 250; ++k) text_a += "h p" + std::to_string(k) + "\n";
  Fixture f(text_a, "q r\n");
  IdList cand1;
  for (int k = 0; k < 250; ++k) cand1.push_back(f.a(("p" + std::to_string(k)).c_str()));

  CSimilarity sim(f.matrix(), &f.g1, &f.g2);
  sim.init(cand1, {f.b("q")}, {}, {});
  testing::internal::CaptureStdout();
  sim.get_neighbours();
  PairScores m = sim.get_sim_mat();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Get neighbours of 0\nGet neighbours of 100\nGet neighbours of 200\n"
            "Finished getting neighbours of candidate proteins in the first graph\n"
            "Get neighbours of 0\n"
            "Finished getting neighbours of candidate proteins in the second graph\n"
            "Updating similarity matrix\n");

  CSimilarity empty(f.matrix(), &f.g1, &f.g2);
  empty.init({}, {f.b("q")}, {}, {});
  testing::internal::CaptureStdout();
  empty.get_neighbours();
  m = empty.get_sim_mat();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Finished getting neighbours of candidate proteins in the first graph\n"
            "Get neighbours of 0\n"
            "Finished getting neighbours of candidate proteins in the second graph\n"
            "Updating similarity matrix\n");
  EXPECT_EQ(m.rows(), 0);
}

// The whole matrix agrees bit for bit with get_sim, cell by cell, on random
// networks with proteins aligned several times, whether the pair scores are
// dense or sparse (and then most of them 0), and whether the rows are built
// on one core or on two.
TEST(NeighbourhoodSimilarity, MatrixEqualsCellByCellSimilarity) {
  const int64_t usual_floor = meridox::split_floor();
  for (const int variant : {0, 1, 2, 3}) {
    const bool dense = variant % 2 == 0;
    meridox::split_floor() = variant < 2 ? usual_floor : 0;
    std::mt19937 rng(7);
    std::string ta, tb;
    for (int k = 0; k < 300; ++k) {
      ta += "a" + std::to_string(rng() % 60) + " a" + std::to_string(rng() % 60) + "\n";
      tb += "b" + std::to_string(rng() % 70) + " b" + std::to_string(rng() % 70) + "\n";
    }
    Fixture f(ta, tb);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (auto& row : f.cells) {
      for (double& c : row) c = dense || unit(rng) < 0.3 ? unit(rng) : 0.0;
    }
    const int32_t n1 = f.g1.get_num_nodes(), n2 = f.g2.get_num_nodes();
    IdList core1, core2, cand1, cand2;
    for (int k = 0; k < 40; ++k) {
      core1.push_back(static_cast<int32_t>(rng() % n1));
      core2.push_back(static_cast<int32_t>(rng() % n2));
    }
    for (int32_t p = 0; p < n1; p += 2) cand1.push_back(p);
    for (int32_t q = n2 - 1; q >= 0; q -= 3) cand2.push_back(q);

    CSimilarity sim(f.matrix(dense), &f.g1, &f.g2);
    sim.init(cand1, cand2, core1, core2);
    testing::internal::CaptureStdout();
    sim.get_neighbours();
    PairScores m = sim.get_sim_mat();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m.is_dense(), dense);
    int shared = 0;
    for (int32_t i = 0; i < sim.get_size1(); ++i) {
      for (int32_t j = 0; j < sim.get_size2(); ++j) {
        ASSERT_EQ(m.at(i, j), sim.get_sim(i, j)) << i << " " << j;
        shared += m.at(i, j) != f.cells[cand1[i]][cand2[j]];
      }
    }
    EXPECT_GT(shared, 50);  // the networks are dense enough to share aligned pairs
  }
  meridox::split_floor() = usual_floor;
}

}  // namespace
