// Quality measures on small alignments whose figures are worked out by hand.
#include <gtest/gtest.h>

#include "eval/quality_measures.hpp"

using namespace meridox::eval;
using meridox::IdPair;

namespace {

void add_lines(CGraph& g, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) g.LineProcess(line, 1);
}

// A: a1-a2, a2-a3, a1-a3, a3-a4, a4-a5, a5-a5, a6-a7 (7 interactions)
// B: b1-b2, b2-b3, b3-b4, b4-b5, b5-b5, b6-b6      (6 interactions)
struct Fixture {
  CGraph a, b;
  Fixture() {
    add_lines(a, {"a1 a2", "a2 a3", "a1 a3", "a3 a4", "a4 a5", "a5 a5", "a6 a7"});
    add_lines(b, {"b1 b2", "b2 b3", "b3 b4", "b4 b5", "b5 b5", "b6 b6"});
  }
  IdPair pair(const char* x, const char* y) {
    return {a.get_cnodes()->Search(x), b.get_cnodes()->Search(y)};
  }
};

}  // namespace

// a5 is aligned twice (to b5 and b4) and b5 twice (to a4 and a5). Conserved,
// as (later pair, earlier pair): (a2b2,a1b1), (a3b3,a2b2), (a5b5,a4b5) through
// b5's self-interaction, (a5b4,a4b5), (a5b4,a5b5) through a5's
// self-interaction: 5. The two conserved components have 3 pairs each; the
// second has 3 interactions against 2, so it is the LCCS.
TEST(QualityMeasures, ProteinsAlignedTwiceCountLikeTheConservedEdgesFile) {
  Fixture f;
  const std::vector<IdPair> pairs = {f.pair("a1", "b1"), f.pair("a2", "b2"), f.pair("a3", "b3"),
                                     f.pair("a4", "b5"), f.pair("a5", "b5"), f.pair("a5", "b4")};
  AlignmentMeasures m = measure_alignment(f.a, f.b, pairs);
  EXPECT_EQ(m.pairs, 6);
  EXPECT_EQ(m.proteins_a, 7);
  EXPECT_EQ(m.proteins_b, 6);
  EXPECT_EQ(m.aligned_a, 5);
  EXPECT_EQ(m.aligned_b, 5);
  EXPECT_EQ(m.repeated_a, 1);
  EXPECT_EQ(m.repeated_b, 1);
  EXPECT_EQ(m.interactions_a, 7);
  EXPECT_EQ(m.induced_b, 5);  // b6's self-interaction lies outside the aligned proteins
  EXPECT_EQ(m.conserved, 5);
  EXPECT_DOUBLE_EQ(*m.ec, 5.0 / 7.0);
  EXPECT_DOUBLE_EQ(*m.ics, 1.0);
  EXPECT_DOUBLE_EQ(*m.s3, 5.0 / 7.0);
  EXPECT_EQ(m.lccs_nodes, 3);
  EXPECT_EQ(m.lccs_interactions, 3);
}

TEST(QualityMeasures, ListOrderDoesNotChangeTheFigures) {
  Fixture f;
  const std::vector<IdPair> pairs = {f.pair("a5", "b4"), f.pair("a3", "b3"), f.pair("a5", "b5"),
                                     f.pair("a1", "b1"), f.pair("a4", "b5"), f.pair("a2", "b2")};
  AlignmentMeasures m = measure_alignment(f.a, f.b, pairs);
  EXPECT_EQ(m.conserved, 5);
  EXPECT_EQ(m.lccs_nodes, 3);
  EXPECT_EQ(m.lccs_interactions, 3);
}

TEST(QualityMeasures, EmptyAlignmentAndNetworksWithoutInteractions) {
  Fixture f;
  AlignmentMeasures m = measure_alignment(f.a, f.b, {});
  EXPECT_EQ(m.pairs, 0);
  EXPECT_EQ(m.conserved, 0);
  EXPECT_DOUBLE_EQ(*m.ec, 0.0);
  EXPECT_FALSE(m.ics.has_value());  // no aligned protein of B, no interaction among them
  EXPECT_DOUBLE_EQ(*m.s3, 0.0);
  EXPECT_EQ(m.lccs_nodes, 0);
  EXPECT_EQ(m.lccs_interactions, 0);

  CGraph empty_a, empty_b;
  AlignmentMeasures e = measure_alignment(empty_a, empty_b, {});
  EXPECT_EQ(e.interactions_a, 0);
  EXPECT_FALSE(e.ec.has_value());
  EXPECT_FALSE(e.ics.has_value());
  EXPECT_FALSE(e.s3.has_value());
}

// Pairs without any conserved interaction form no conserved subgraph.
TEST(QualityMeasures, NoConservedInteractionGivesAnEmptyLccs) {
  Fixture f;
  AlignmentMeasures m = measure_alignment(f.a, f.b, {f.pair("a6", "b1"), f.pair("a7", "b3")});
  EXPECT_EQ(m.conserved, 0);
  EXPECT_EQ(m.induced_b, 0);
  EXPECT_EQ(m.lccs_nodes, 0);
  EXPECT_EQ(m.lccs_interactions, 0);
}

TEST(QualityMeasures, TruthCountsDistinctTruePairsAndEveryAlignedLine) {
  const std::vector<IdPair> truth = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 0}};
  const std::vector<IdPair> pairs = {{0, 0}, {1, 2}, {2, 2}, {2, 2}};
  TruthMeasures t = measure_truth(pairs, truth, 10, 8);
  EXPECT_EQ(t.true_pairs, 4);
  EXPECT_EQ(t.recovered, 2);
  EXPECT_EQ(t.smaller_network, 8);
  EXPECT_DOUBLE_EQ(*t.node_correctness, 2.0 / 8);
  EXPECT_DOUBLE_EQ(*t.true_pair_recall, 0.5);
  EXPECT_EQ(t.aligned_true, 3);
  EXPECT_DOUBLE_EQ(*t.true_share, 0.75);

  TruthMeasures none = measure_truth({}, {}, 0, 3);
  EXPECT_FALSE(none.node_correctness.has_value());
  EXPECT_FALSE(none.true_pair_recall.has_value());
  EXPECT_FALSE(none.true_share.has_value());
}

// Group truth gives protein 0 two true partners: a perfect one-to-one
// alignment reaches node correctness 1, but cannot recover every true pair.
TEST(QualityMeasures, NodeCorrectnessReachesOneUnderGroupTruth) {
  TruthMeasures t = measure_truth({{0, 0}, {1, 1}}, {{0, 0}, {0, 1}, {1, 1}}, 2, 2);
  EXPECT_DOUBLE_EQ(*t.node_correctness, 1.0);
  EXPECT_DOUBLE_EQ(*t.true_pair_recall, 2.0 / 3);
  EXPECT_DOUBLE_EQ(*t.true_share, 1.0);
}

TEST(QualityMeasures, GoSharingAndJaccard) {
  GoAnnotations go;
  go.terms_a = {{1, 2}, {}, {4}};
  go.terms_b = {{2, 3}, {1}, {4}};
  GoMeasures g = measure_go({{0, 0}, {1, 1}, {2, 2}}, go);
  EXPECT_EQ(g.annotated_pairs, 2);
  EXPECT_EQ(g.sharing_pairs, 2);
  EXPECT_DOUBLE_EQ(*g.sharing_share, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(*g.mean_jaccard, (1.0 / 3.0 + 0.0 + 1.0) / 3.0);

  GoMeasures none = measure_go({}, go);
  EXPECT_FALSE(none.sharing_share.has_value());
  EXPECT_FALSE(none.mean_jaccard.has_value());
}
