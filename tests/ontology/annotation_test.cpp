#include <gtest/gtest.h>

#include <string>

#include "network/protein_registry.hpp"
#include "ontology/ontology_rw.hpp"
#include "ontology/ontology_fixture.hpp"

using namespace ontology_fixture;

namespace {

// BP root R; S below R; T below S; U below R; M a molecular_function root.
class AnnotationTest : public testing::Test {
 protected:
  void SetUp() override {
    load_obo(ont, stanza("GO:0008150", "biological_process") +
                      stanza("GO:0000002", "biological_process", {"is_a: GO:0008150"}) +
                      stanza("GO:0000003", "biological_process", {"is_a: GO:0000002"}) +
                      stanza("GO:0000004", "biological_process", {"is_a: GO:0008150"}) +
                      stanza("GO:0003674", "molecular_function"));
    for (const char* name : {"P", "Q", "P-1", "P-2", "P-20", "X-3"}) registry.Add(name);
  }
  long id(const char* goid) const { return ont.Search(goid); }
  int32_t count(const char* goid) const { return ont.term(id(goid)).get_num_prot(); }

  COntology_RW ont;
  CNodes registry;
  static constexpr const char* R = "GO:0008150";
  static constexpr const char* S = "GO:0000002";
  static constexpr const char* T = "GO:0000003";
  static constexpr const char* U = "GO:0000004";
  static constexpr const char* M = "GO:0003674";
};

TEST_F(AnnotationTest, AssociationFileCountsProteinsUpTheOntology) {
  load_associations(ont, registry,
                    "!gaf-version: 2.2\n" + assoc("P", T) + assoc("P", S) +  // T and its parent
                        "DB\tQ\tQ\tNOT\t" + S + "\n" +                     // negative: skipped
                        "DB\tQ\tQ\tcolocalizes_with|NOT\t" + U + "\n" +    // negative: skipped
                        "DB\tQ\tQ\tcontributes_to\t" + U + "\tREF\n" +     // qualifier: token 5
                        assoc("Z", T) +                                    // not registered
                        assoc("Q", "GO:9999999") +                          // not stored
                        assoc("P", U) + assoc("P", M));
  EXPECT_EQ(count(T), 1);
  EXPECT_EQ(count(S), 1);
  EXPECT_EQ(count(U), 2);
  EXPECT_EQ(count(R), 2);
  EXPECT_EQ(count(M), 1);
  // Runs of lines: P, Q, P (the rejected lines interrupt nothing).
  EXPECT_EQ(ont.n_annotated_prots(), 3);
  EXPECT_EQ(ont.ns_prot_count(kBiologicalProcess), 3);
  EXPECT_EQ(ont.ns_prot_count(kMolecularFunction), 1);
  EXPECT_EQ(ont.ns_prot_count(kCellularComponent), 0);
  for (int32_t p = 0; p < registry.GetNumNodes(); ++p) EXPECT_TRUE(registry.node(p).goids().empty());
}

TEST_F(AnnotationTest, AddAssociationCountsEachProteinOnce) {
  // Enough proteins, in a scattered order, to pass the short-list scan.
  for (int round = 0; round < 3; ++round) {
    for (int p = 0; p < 40; ++p) ont.add_association(id(p % 2 ? T : U), (p * 7) % 40);
  }
  ont.add_association(id(S), 3);  // below-annotated already: nothing new at S or R
  EXPECT_EQ(count(T), 20);
  EXPECT_EQ(count(U), 20);
  EXPECT_EQ(count(S), 20);
  EXPECT_EQ(count(R), 40);
  EXPECT_EQ(ont.term(id(R)).annotated_prots().size(), 40u);
}

TEST_F(AnnotationTest, AnnotationFileReachesIsoforms) {
  load_annotations(ont, registry,
                   assoc("P", T) + assoc("X", S) + "DB\tQ\tQ\tNOT\t" + T + "\n" + assoc("Q", M));
  auto goids = [&](const char* name) { return registry.node(registry.Search(name)).goids(); };
  const IdList t{static_cast<int32_t>(id(T))};
  EXPECT_EQ(goids("P"), t);
  EXPECT_EQ(goids("P-1"), t);
  EXPECT_EQ(goids("P-2"), t);
  EXPECT_TRUE(goids("P-20").empty());
  EXPECT_EQ(goids("X-3"), IdList{static_cast<int32_t>(id(S))});  // X itself not registered
  EXPECT_EQ(goids("Q"), IdList{static_cast<int32_t>(id(M))});
  for (const char* goid : {R, S, T, U, M}) EXPECT_EQ(count(goid), 0) << goid;
}

TEST_F(AnnotationTest, LongLinesAreOneAnnotation) {
  // Blanks after P's annotation push Q's text past 2,999 and 49,999
  // characters: it is still part of P's line, no line of its own.
  for (std::size_t blanks : {3000u, 50000u}) {
    const std::string line = "DB\tP\tP\t\t" + std::string(T) + std::string(blanks, ' ') +
                             "DB\tQ\tQ\t\t" + U + "\n";
    COntology_RW counted;
    load_obo(counted, stanza(R, "biological_process") +
                          stanza(T, "biological_process", {std::string("is_a: ") + R}) +
                          stanza(U, "biological_process", {std::string("is_a: ") + R}));
    load_associations(counted, registry, line);
    EXPECT_EQ(counted.term(counted.Search(T)).get_num_prot(), 1) << blanks;
    EXPECT_EQ(counted.term(counted.Search(U)).get_num_prot(), 0) << blanks;
    CNodes annotated;
    annotated.Add("P");
    annotated.Add("Q");
    load_annotations(counted, annotated, line);
    EXPECT_EQ(annotated.node(0).goids().size(), 1u) << blanks;
    EXPECT_TRUE(annotated.node(1).goids().empty()) << blanks;
  }
}

// A name holding a NUL byte would print as the shorter name before it.
TEST_F(AnnotationTest, NameHoldingANulByteStopsTheRun) {
  const std::string text = assoc("P", T) + assoc(std::string("P\0-1", 4), S);
  EXPECT_EXIT(load_associations(ont, registry, text), testing::ExitedWithCode(1),
              "assoc.gaf:2: protein name holding a NUL byte");
  EXPECT_EXIT(load_annotations(ont, registry, text), testing::ExitedWithCode(1),
              "annot.txt:2: protein name holding a NUL byte");
}

TEST_F(AnnotationTest, AddGoid1KeepsSpecificTerms) {
  const int32_t r = id(R), s = id(S), t = id(T), u = id(U), m = id(M);
  struct Case {
    IdList before;
    int32_t term;
    IdList after;
  } cases[] = {
      {{}, t, {t}},            // empty list
      {{s}, t, {t}},           // the parent is replaced
      {{t}, s, {t, s}},        // a term above a listed one is appended
      {{m, s}, t, {m, t}},     // replaced at its position
      {{t}, t, {t}},           // the same term twice
      {{r, s}, t, {r, t}},     // ancestors in t's order: S comes before R
      {{u}, t, {u, t}},        // unrelated
  };
  for (const Case& c : cases) {
    CNode node;
    node.goids() = c.before;
    node.add_goid1(c.term, &ont);
    EXPECT_EQ(node.goids(), c.after);
  }
  CNode node;
  node.add_goid2(t, &ont);
  node.add_goid2(u, &ont);
  EXPECT_EQ(node.goids(), (IdList{t, s, r, u}));
  node.replace_goid(m, 1);
  EXPECT_EQ(node.goids(), (IdList{t, m, r, u}));
}

}  // namespace
