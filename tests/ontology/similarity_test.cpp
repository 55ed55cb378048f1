#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "network/protein_registry.hpp"
#include "ontology/ontology_rw.hpp"
#include "ontology/ontology_fixture.hpp"

using namespace ontology_fixture;

namespace {

// Proteins p<first> ... p<last - 1> annotated to `goid`.
struct Block {
  int first, last;
  std::string goid;
};

// Association lines of the blocks, each protein's lines together (so that the
// namespace counts are counts of proteins), proteins in ascending order.
std::string annotate(CNodes& registry, const std::vector<Block>& blocks) {
  std::string text;
  for (int k = 0; k < 200; ++k) {
    const std::string name = "p" + std::to_string(k);
    for (const Block& b : blocks) {
      if (k < b.first || k >= b.last) continue;
      registry.Add(name);
      text += assoc(name, b.goid);
    }
  }
  return text;
}

// Biological process: R (root) > A > T1, T2; R > B; X apart from everything.
// 100 proteins: T1 10, T2 20, A 20 more (50), R 50 more (100); B 10 of R's.
// Molecular function: MR > M1, M2; M2 carries 1 of the 5 proteins, M1 all 5.
// Cellular component: C, no protein.
class SimilarityTest : public testing::Test {
 protected:
  void SetUp() override {
    load_obo(ont, stanza("GO:0008150", "biological_process") +
                      stanza("GO:0000010", "biological_process", {"is_a: GO:0008150"}) +
                      stanza("GO:0000011", "biological_process", {"is_a: GO:0000010"}) +
                      stanza("GO:0000012", "biological_process", {"is_a: GO:0000010"}) +
                      stanza("GO:0000013", "biological_process", {"is_a: GO:0008150"}) +
                      stanza("GO:0000014", "biological_process") +
                      stanza("GO:0003674", "molecular_function") +
                      stanza("GO:0000021", "molecular_function", {"is_a: GO:0003674"}) +
                      stanza("GO:0000022", "molecular_function", {"is_a: GO:0003674"}) +
                      stanza("GO:0005575", "cellular_component"));
    load_associations(ont, registry,
                      annotate(registry, {{0, 10, T1}, {10, 30, T2}, {30, 50, A}, {50, 100, R},
                                          {50, 60, B}, {0, 1, X}, {0, 5, M1}, {0, 1, M2}}));
  }
  int32_t id(const char* goid) const { return static_cast<int32_t>(ont.Search(goid)); }
  double sim(const char* a, const char* b) const { return ont.get_sem_sim(id(a), id(b)); }

  COntology_RW ont;
  CNodes registry;
  static constexpr const char* R = "GO:0008150";
  static constexpr const char* A = "GO:0000010";
  static constexpr const char* T1 = "GO:0000011";
  static constexpr const char* T2 = "GO:0000012";
  static constexpr const char* B = "GO:0000013";
  static constexpr const char* X = "GO:0000014";
  static constexpr const char* MR = "GO:0003674";
  static constexpr const char* M1 = "GO:0000021";
  static constexpr const char* M2 = "GO:0000022";
  static constexpr const char* C = "GO:0005575";
};

TEST_F(SimilarityTest, TermSimilarityWorkedExamples) {
  ASSERT_EQ(ont.ns_prot_count(kBiologicalProcess), 100);
  ASSERT_EQ(ont.term(id(A)).get_num_prot(), 50);
  EXPECT_DOUBLE_EQ(sim(T2, T2), 0.8);
  EXPECT_NEAR(sim(T1, T2), std::log(2.0) / std::log(50.0), 1e-15);       // siblings, MICA A
  EXPECT_EQ(sim(T1, T2), sim(T2, T1));
  EXPECT_NEAR(sim(T1, A), 2 * std::log(2.0) * 0.5 / (std::log(10.0) + std::log(2.0)), 1e-15);
  EXPECT_EQ(sim(T1, B), 0.0);           // only the root is common: p = 1
  EXPECT_EQ(sim(T1, M1), -1.0);         // different namespaces
  EXPECT_NEAR(ont.term_information(id(T1)), std::log(10.0), 1e-15);
}

TEST_F(SimilarityTest, NoNumberGivesZero) {
  EXPECT_EQ(sim(C, C), 0.0);    // a namespace without proteins: 1 - 0/0
  EXPECT_EQ(sim(MR, M1), 0.0);  // both carry every protein: 0/0
  EXPECT_EQ(sim(T1, X), 0.0);   // no common ancestor
  EXPECT_EQ(sim(X, T1), 0.0);
}

TEST_F(SimilarityTest, ProteinSimilarity) {
  const IdList t1{id(T1)}, m2{id(M2)};
  EXPECT_EQ(ont.function_similarity({}, t1, 2), 0.0);
  EXPECT_EQ(ont.function_similarity(t1, {}, 2), 0.0);
  EXPECT_EQ(ont.function_similarity({id(C)}, {id(C)}, 2), 0.0);
  // One shared molecular function term of self-similarity 0.8, no process term.
  EXPECT_EQ(ont.function_similarity(m2, {id(M2), id(C)}, 2), 0.8 / std::sqrt(2.0));
  // Best matches both ways: s1 = (T1, A), s2 = (T2); the better direction wins.
  const double s1 = sim(T1, T2), s2 = sim(A, T2);
  EXPECT_EQ(ont.GOScore({id(T1), id(A)}, {id(T2)}), std::max((s1 + s2) / 2, std::max(s1, s2)));
  const auto v = ont.function_similarity_schlicker_vec({id(T1), id(M2)}, {id(T2), id(M2)});
  EXPECT_DOUBLE_EQ(v[0], 0.8);
  EXPECT_EQ(v[1], s1);
  EXPECT_EQ(ont.function_similarity({id(T1), id(M2)}, {id(T2), id(M2)}, 2),
            std::sqrt(0.8 * 0.8 + s1 * s1) / 1.4142135623730951);
}

// Terms whose counts exceed their namespace's: process terms linked into the
// molecular function graph carry their proteins there too.
std::string cross_namespace_obo() {
  return stanza("GO:0003674", "molecular_function") +
         stanza("GO:0000021", "molecular_function", {"is_a: GO:0003674"}) +
         stanza("GO:0000022", "molecular_function", {"is_a: GO:0003674"}) +
         stanza("GO:0000031", "biological_process", {"relationship: part_of GO:0000021"}) +
         stanza("GO:0000032", "biological_process", {"relationship: part_of GO:0000022"}) +
         stanza("GO:0000033", "biological_process", {"relationship: part_of GO:0003674"});
}

TEST(SimilarityCounts, NamespaceWithoutUsableComparisonContributesNothing) {
  // One molecular function protein; M1 and M2 carry 3 proteins each through
  // process terms: every comparison of M1 and M2 is below -1.
  COntology_RW ont;
  CNodes registry;
  load_obo(ont, cross_namespace_obo());
  load_associations(ont, registry,
                    annotate(registry, {{0, 1, "GO:0003674"}, {1, 4, "GO:0000031"},
                                        {4, 7, "GO:0000032"}}));
  const int32_t m1 = static_cast<int32_t>(ont.Search("GO:0000021"));
  const int32_t m2 = static_cast<int32_t>(ont.Search("GO:0000022"));
  ASSERT_LT(ont.get_sem_sim(m1, m2), -1.0);
  ASSERT_LT(ont.get_sem_sim(m1, m1), -1.0);
  EXPECT_EQ(ont.GOScore({m1}, {m2}), -1.0);
  EXPECT_EQ(ont.function_similarity({m1}, {m2}, 2), 0.0);
}

TEST(SimilarityCountsDeathTest, SimilarityAboveOneEndsTheRun) {
  // Ten molecular function proteins, nine on M1 and M2; the root gets twenty
  // more through a process term: p of the root is 3 and the similarity ~20.
  COntology_RW ont;
  CNodes registry;
  load_obo(ont, cross_namespace_obo());
  load_associations(ont, registry,
                    annotate(registry, {{0, 9, "GO:0000021"}, {0, 9, "GO:0000022"},
                                        {9, 10, "GO:0003674"}, {10, 30, "GO:0000033"}}));
  const int32_t m1 = static_cast<int32_t>(ont.Search("GO:0000021"));
  const int32_t m2 = static_cast<int32_t>(ont.Search("GO:0000022"));
  ASSERT_GT(ont.get_sem_sim(m1, m2), 1.0);
  EXPECT_EXIT(ont.function_similarity({m1}, {m2}, 2), testing::ExitedWithCode(1),
              "similarity 20\\.[0-9]+ of GO:0000021 and GO:0000022 is above 1");
}

}  // namespace
