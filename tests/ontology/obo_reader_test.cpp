/*
 * Feeds small OBO texts through both passes of the ontology reader, terms first and then
 * relations, and checks the stored terms, the parent, child and ancestor lists, and the refusals.
 * Term ids are positions in order of storage, so expected lists can be written as plain numbers.
 * Input that must stop the program runs inside EXPECT_EXIT, which keeps the exit away from the
 * test process. Two tests read whole ontology files instead, and the one on shared data is skipped
 * when that data is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ontology/ontology_rw.hpp"
#include "ontology/ontology_fixture.hpp"
#include "support/run_program.hpp"

using namespace ontology_fixture;

namespace {

// Pads k with zeros to seven digits, so goid(50010) gives GO:0050010; these ten characters and the
// closing NUL fit the 16 bytes.
std::string goid(int k) {
  char text[16];
  std::snprintf(text, sizeof text, "GO:%07d", k);
  return text;
}

TEST(OboReader, SingleStanzaGivesOneRootTerm) {
  COntology_RW ont;
  load_obo(ont, "[Term]\nid: GO:0008150\nname: x\nnamespace: biological_process\n");
  ASSERT_EQ(ont.n_terms(), 1);
  const CGOTerm_RW& t = ont.term(0);
  EXPECT_EQ(t.get_id(), 0);
  EXPECT_EQ(t.get_ont_type(), kBiologicalProcess);
  EXPECT_EQ(t.get_goid(), "GO:0008150");
  EXPECT_EQ(t.get_name(), "x");
  // A term is in its own ancestor list, so a root's list has one entry and is not empty.
  EXPECT_EQ(t.ancestors(), IdList{0});
  EXPECT_EQ(ont.root_bp(), 0);
  // A namespace with no stored root keeps a negative root id, the same sign Search gives for an
  // unknown identifier.
  EXPECT_LT(ont.root_mf(), 0);
  EXPECT_LT(ont.root_cc(), 0);
  EXPECT_TRUE(t.ancestor_scores().empty());
  EXPECT_EQ(t.semantic_value(), 0.0);
}

// One file that exercises the rules of both passes.
TEST(OboReader, StanzaRulesOfBothPasses) {
  const std::string text =
      "format-version: 1.2\nontology: go\n\n[Typedef]\nid: part_of\nname: part of\n\n" +
      stanza("GO:0008150", "biological_process") +                      // R -> 0
      stanza("GO:0000010", "biological_process", {"is_a: GO:0008150 ! R"}) +  // A -> 1
      stanza("GO:0000011", "biological_process",                         // obsolete
             {"is_a: GO:0008150", "is_obsolete: true"}) +
      stanza("GO:0000012", "biological_process",                         // C -> 2
             {"is_a: GO:0000010 ! A", "relationship: part_of GO:0000010 ! A",
              "relationship: regulates GO:0008150", "intersection_of: GO:0000010",
              "is_a: GO:0000011 ! obsolete"}) +
      stanza("GO:0000013", "biological_process", {"is_obsolete: false"}) +  // not stored
      // E -> 3: a relation line after a blank line inside the stanza is not read
      "[Term]\nid: GO:0000014\nname: e\nnamespace: cellular_component\nis_a: GO:0008150\n\n"
      "is_a: GO:0000010\n\n"
      // F -> 4: the namespace on the fourth line is not taken (E's code stays)
      "[Term]\nid: GO:0000015\nname: f\ndef: \"x\"\nnamespace: molecular_function\n\n"
      // G -> 5: no name line (F's name stays), namespace on the second line
      "[Term]\nid: GO:0000016\nnamespace: molecular_function\n\n"
      // H -> 6: the last term, followed by a Typedef stanza
      + stanza("GO:0000017", "biological_process", {"relationship: part_of GO:0000012"}) +
      "[Typedef]\nid: regulates\nname: regulates\n";
  COntology_RW ont;
  load_obo(ont, text);
  ASSERT_EQ(ont.n_terms(), 7);
  EXPECT_EQ(ids(ont, {"GO:0008150", "GO:0000010", "GO:0000012", "GO:0000014", "GO:0000015",
                      "GO:0000016", "GO:0000017"}),
            (IdList{0, 1, 2, 3, 4, 5, 6}));
  // Neither stanza gets an id, so the numbering closes up: C is 2 although it is the fourth [Term]
  // stanza, and its is_a line to the obsolete term adds no parent.
  EXPECT_LT(ont.Search("GO:0000011"), 0);
  EXPECT_LT(ont.Search("GO:0000013"), 0);

  // C: is_a A, then part_of A (kept once with kind 0), regulates R (kind 1).
  EXPECT_EQ(ont.term(2).parents(), (IdList{1, 0}));
  EXPECT_EQ(ont.term(2).parent_relations(), (IdList{0, 1}));
  EXPECT_EQ(ont.term(1).children(), (IdList{2}));
  EXPECT_EQ(ont.term(1).child_relations(), (IdList{0}));
  EXPECT_EQ(ont.term(0).children(), (IdList{1, 2, 3}));
  // The entries run parallel to children(): A and E name R by is_a (0), C names it by regulates
  // (1).
  EXPECT_EQ(ont.term(0).child_relations(), (IdList{0, 1, 0}));
  EXPECT_EQ(ont.term(3).parents(), (IdList{0}));
  EXPECT_EQ(ont.term(6).parents(), (IdList{2}));
  // part_of has the same kind, 1, as regulates; only is_a gives 0 in this text.
  EXPECT_EQ(ont.term(6).parent_relations(), (IdList{1}));
  // R is reachable from C through A and also directly, but the closure lists it once, where the
  // walk first meets it.
  EXPECT_EQ(ont.term(6).ancestors(), (IdList{6, 2, 1, 0}));

  EXPECT_EQ(ont.term(3).get_ont_type(), kCellularComponent);
  EXPECT_EQ(ont.term(4).get_ont_type(), kCellularComponent);
  EXPECT_EQ(ont.term(5).get_ont_type(), kMolecularFunction);
  EXPECT_EQ(ont.term(5).get_name(), "f");
  EXPECT_EQ(ont.root_bp(), 0);
}

TEST(OboReader, ClosureIsDepthFirstOverParentsInOrder) {
  // t has parents a, b; a -> c -> r; b -> r.
  COntology_RW ont;
  // Children stand before their parents in this text, so the is_a and part_of targets can be found
  // only because the first pass has already stored all five identifiers.
  load_obo(ont, stanza("GO:0000001", "biological_process",
                       {"is_a: GO:0000002", "relationship: part_of GO:0000003"}) +
                    stanza("GO:0000002", "biological_process", {"is_a: GO:0000004"}) +
                    stanza("GO:0000003", "biological_process", {"is_a: GO:0000005"}) +
                    stanza("GO:0000004", "biological_process", {"is_a: GO:0000005"}) +
                    stanza("GO:0000005", "biological_process"));
  // The walk finishes a's branch before it turns to b: ids 0, 1, 3, 4, 2. A breadth-first walk
  // would give 0, 1, 2, 3, 4. r is listed under c and not again under b.
  EXPECT_EQ(ont.term(0).ancestors(), ids(ont, {"GO:0000001", "GO:0000002", "GO:0000004",
                                               "GO:0000005", "GO:0000003"}));
  EXPECT_EQ(ont.term(4).ancestors(), IdList{4});
  IdList copy = ont.get_ancestors(0);
  // Growing the copy must leave the stored list alone, so the count below stays 5.
  copy.push_back(99);
  EXPECT_EQ(ont.term(0).get_num_ancestor(), 5);
}

TEST(OboReader, CrlfLineEndsCloseStanzas) {
  // The blank lines hold a lone carriage return before the line feed and must still count as
  // blank, or a stanza would run on into the next.
  const std::string text =
      "[Term]\r\nid: GO:0008150\r\nname: r\r\nnamespace: biological_process\r\n\r\n"
      "[Term]\r\nid: GO:0000001\r\nname: x\r\nnamespace: biological_process\r\n"
      "is_a: GO:0008150\r\n\r\n"
      "[Term]\r\nid: GO:0000002\r\nname: y\r\nnamespace: biological_process\r\n"
      "is_a: GO:0000001\r\n\r\n";
  COntology_RW ont;
  load_obo(ont, text);
  ASSERT_EQ(ont.n_terms(), 3);
  EXPECT_EQ(ont.term(1).parents(), IdList{0});
  EXPECT_EQ(ont.term(2).parents(), IdList{1});
  EXPECT_EQ(ont.term(2).ancestors(), (IdList{2, 1, 0}));
  // A carriage return left on the line would make this name two characters long; one left on an
  // is_a line would spoil the lookup of the parent.
  EXPECT_EQ(ont.term(2).get_name(), "y");
}

TEST(OboReader, ParentCycleEnds) {
  COntology_RW ont;
  // Term 0 leads to 1, 1 to 2 and 2 back to 0, so a walk that kept no record of visited terms
  // would never end.
  load_obo(ont, stanza("GO:0000001", "biological_process", {"is_a: GO:0000002"}) +
                    stanza("GO:0000002", "biological_process", {"is_a: GO:0000003"}) +
                    stanza("GO:0000003", "biological_process", {"is_a: GO:0000001"}));
  for (int t = 0; t < 3; ++t) {
    IdList sorted = ont.term(t).ancestors();
    EXPECT_EQ(sorted.front(), t);
    std::sort(sorted.begin(), sorted.end());
    // On sorted values, unique returns the end only when no two neighbours are equal, which means
    // no term was listed twice.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  }
  EXPECT_EQ(ont.term(0).ancestors(), (IdList{0, 1, 2}));
}

TEST(OboReader, TableGrowsPastFiftyThousandTerms) {
  std::string text = stanza(goid(1), "biological_process");
  // One root and 50,009 direct children: goid(k) gets id k - 1, so the last term has id 50009.
  for (int k = 2; k <= 50010; ++k) {
    text += stanza(goid(k), "biological_process", {"is_a: " + goid(1)});
  }
  COntology_RW ont;
  load_obo(ont, text);
  ASSERT_EQ(ont.n_terms(), 50010);
  EXPECT_EQ(ont.Search(goid(50010)), 50009);
  EXPECT_EQ(ont.term(50009).get_goid(), goid(50010));
  EXPECT_EQ(ont.term(50009).ancestors(), (IdList{50009, 0}));
}

TEST(OboReader, LongTokensAndLinesAreReadWhole) {
  const std::string word(200, 'w');
  const std::string long_name = "name: " + std::string(1500, 'n');
  const std::string text =
      "[Typedef]\nid: " + std::string(300, 't') + "\n\n" +
      "[Term]\nid: GO:0008150\nname: a " + word + " b\nnamespace: biological_process\n"
      "def: \"" + std::string(12000, 'd') + "\" []\n\n" +
      "[Term]\nid: GO:0000001\n" + long_name + "\nnamespace: biological_process\n"
      "synonym: \"" + word + "\" EXACT []\nis_a: GO:0008150\n\n";
  COntology_RW ont;
  load_obo(ont, text);
  ASSERT_EQ(ont.n_terms(), 2);
  EXPECT_EQ(ont.term(0).get_name(), "a " + word + " b");
  // The line carries 1500 characters of name and 1023 are kept. The cut must not leave the rest
  // behind as a line of its own, which the parent check below would notice if the stanza were
  // disturbed.
  EXPECT_EQ(ont.term(1).get_name(), std::string(1023, 'n'));
  EXPECT_EQ(ont.term(1).parents(), IdList{0});
}

TEST(OboReader, LinesOfAnyLengthKeepTheirStanza) {
  // Lines at and past common buffer sizes: a line feed must not be left
  // behind as a blank line (which would end the stanza's relation lines), and
  // a long name line must not hide the namespace line.
  for (std::size_t length : {1022u, 1023u, 5000u, 10239u, 10240u, 20000u}) {
    COntology_RW ont;
    // The prefixes take 5 and 6 characters, so both lines have exactly `length` characters before
    // the line feed: for 1022 these are 1017 d's and 1016 n's.
    const std::string def = "def: " + std::string(length - 5, 'd');
    const std::string name = "name: " + std::string(length - 6, 'n');
    load_obo(ont, stanza("GO:0003674", "molecular_function") + "[Term]\nid: GO:0008150\n" +
                      name + "\nnamespace: biological_process\n" + def + "\nis_a: GO:0003674\n\n");
    ASSERT_EQ(ont.n_terms(), 2) << length;
    EXPECT_EQ(ont.term(1).get_ont_type(), kBiologicalProcess) << length;
    EXPECT_EQ(ont.term(1).get_num_parents(), 1) << length;
  }
}

// Stanzas that would end the reading, dropping every later term, stop the
// run naming the file and line.
TEST(OboReaderDeathTest, StanzasThatWouldHideTheRestStopTheRun) {
  const std::string first = stanza("GO:0000001", "biological_process");  // lines 1-5
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {first + "[Term]\n\nid: GO:0000002\n",
       "test.obo:6: the \\[Term\\] line is not followed by the stanza's id: line"},
      {first + "[Term]\n! comment\nid: GO:0000002\n",
       "test.obo:6: the \\[Term\\] line is not followed"},
      {first + "[Term]\nname: no id\n\n", "test.obo:6: the \\[Term\\] line is not followed"},
      {first + "[Term]\n", "test.obo:6: the \\[Term\\] line is not followed"},
      {first + "[Term]\nid: part_of\n", "test.obo:7: id: line without a GO identifier"},
      {first + stanza("GO:0000002", "biological_process") +
           stanza("GO:0000001", "biological_process", {"is_a: GO:0000002"}),
       "test.obo:12: GO:0000001 names a second \\[Term\\] stanza \\(the first has its id: line "
       "at line 2\\)"},
      {first + stanza("GO:0000001", "biological_process", {"is_obsolete: true"}),
       "test.obo:7: GO:0000001 names a second"},
      {first + "[Term]\nid: GO:0000002\n[Term]\nid: GO:0000003\nname: c\n",
       "test.obo:8: \\[Term\\] stanza GO:0000002 ends before its name: and namespace: lines"},
  };
  for (const auto& c : cases) {
    // The ontology is built inside the statement, so each case starts empty. The good stanza
    // appended to the text is the later term that would be lost if the reader just stopped there.
    EXPECT_EXIT(
        {
          COntology_RW ont;
          load_obo(ont, c.text + stanza("GO:0000009", "biological_process"));
        },
        testing::ExitedWithCode(1), c.message)
        << c.text;
  }
}

TEST(OboReaderDeathTest, IdentifierTooLongToStoreIsRejected) {
  EXPECT_EXIT(
      {
        COntology_RW ont;
        load_obo(ont, stanza("GO:0000001", "biological_process") +
                          stanza("GO:000000100000", "biological_process"));
      },
      testing::ExitedWithCode(1), "test.obo:7: GO identifier GO:000000100000 is longer than 14");
}

TEST(OboReader, RealGeneOntologyLoadsFully) {
  const std::filesystem::path gz =
      std::filesystem::path(SHARED_DATA) / "go" / "go-basic-2022-07-01.obo.gz";
  if (!std::filesystem::exists(gz)) GTEST_SKIP() << "no shared data";
  COntology_RW ont;
  load_obo_gz(ont, gz);
  // An ASSERT that fails inside load_obo_gz returns from that helper alone; without this check the
  // test would go on with an ontology that was not loaded.
  if (HasFatalFailure()) return;
  EXPECT_EQ(ont.n_terms(), 47468 - 3910);
  ASSERT_GE(ont.root_bp(), 0);
  ASSERT_GE(ont.root_mf(), 0);
  ASSERT_GE(ont.root_cc(), 0);
  // The array is indexed by the namespace code of a term, so the roots must stand in the order of
  // the codes, cellular component at 0.
  const int32_t roots[3] = {ont.root_cc(), ont.root_mf(), ont.root_bp()};
  for (int32_t t = 0; t < ont.n_terms(); ++t) {
    const int32_t ns = ont.term(t).get_ont_type();
    // A negative code would index before the start of roots, so this has to be an ASSERT and come
    // before the lookup.
    ASSERT_GE(ns, 0) << ont.term(t).get_goid();
    const IdList& anc = ont.term(t).ancestors();
    ASSERT_NE(std::find(anc.begin(), anc.end(), roots[ns]), anc.end()) << ont.term(t).get_goid();
  }
  const long long_name = ont.Search("GO:0051991");
  ASSERT_GE(long_name, 0);
  EXPECT_EQ(ont.term(long_name).get_name().substr(0, 26), "UDP-N-acetyl-D-glucosamine");
  // The last 8 characters are compared as well, since a name cut short would still pass the check
  // of its beginning.
  EXPECT_EQ(ont.term(long_name).get_name().substr(ont.term(long_name).get_name().size() - 8),
            "activity");
}

}  // namespace

namespace {

TEST(OboReader, ExampleOntologyLoads) {
  COntology_RW ont;
  const std::string path = std::string(SOURCE_DIR) + "/example/gene_ontology.1_2.obo";
  // This pass must come first: the relations can be attached only to terms that are already
  // stored.
  ont.read_go_ids(path.c_str());
  ont.read_relations(path.c_str());
  EXPECT_EQ(ont.n_terms(), 33);  // 34 stanzas, one of them obsolete
  const int32_t roots[3] = {ont.root_cc(), ont.root_mf(), ont.root_bp()};
  for (int32_t t = 0; t < ont.n_terms(); ++t) {
    const IdList& anc = ont.term(t).ancestors();
    EXPECT_NE(std::find(anc.begin(), anc.end(), roots[ont.term(t).get_ont_type()]), anc.end())
        << ont.term(t).get_goid();
  }
}

}  // namespace
