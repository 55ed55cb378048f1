// Reading GO annotations the way meridox reads its fourth argument.
#include <gtest/gtest.h>

#include "eval/go_annotations.hpp"
#include "support/run_program.hpp"

using namespace meridox::eval;
using testing_support::TempDir;

TEST(GoAnnotations, QualifiersNegativesIsoformsAndUnknownNames) {
  CNodes a, b;
  for (const char* name : {"P", "P-1", "P-19", "P-20", "Q-0"}) a.Add(name);
  for (const char* name : {"R", "P"}) b.Add(name);
  TempDir dir;
  const auto path = dir.write("ann.gaf",
                              "!gaf-version: 2.2\n"
                              "DB\tP\tP\t\tGO:0000001\tREF\tIEA\n"
                              "DB\tQ\tQ\tcontributes_to\tGO:0000002\tREF\tIEA\n"
                              "DB\tR\tR\tNOT|colocalizes_with\tGO:0000003\n"
                              "DB\tR\tR\tNOT\tGO:0000004\n"
                              "DB\tR\tR\t\tGO:0000005\n"
                              "DB\tR\tR\t\tGO:0000005\n"
                              "DB\tR\tR\tenables\tnot-a-term\n"
                              "DB\tZ\tZ\t\tGO:0000006\n");
  GoAnnotations go = read_go_annotations(path.string(), a, b);
  ASSERT_TRUE(go.error.empty());
  const int32_t t1 = go.terms_a[0].at(0);
  EXPECT_EQ(go.terms_a[a.Search("P-1")], std::vector<int32_t>{t1});
  EXPECT_EQ(go.terms_a[a.Search("P-19")], std::vector<int32_t>{t1});
  EXPECT_TRUE(go.terms_a[a.Search("P-20")].empty());
  EXPECT_EQ(go.terms_a[a.Search("Q-0")].size(), 1u);  // reached though Q itself is unknown
  EXPECT_EQ(go.terms_b[b.Search("P")], std::vector<int32_t>{t1});  // a label of both networks
  EXPECT_EQ(go.terms_b[b.Search("R")].size(), 1u);  // negatives skipped, repeats once
  EXPECT_NE(go.terms_b[b.Search("R")][0], t1);

  GoAnnotations missing = read_go_annotations((dir.path() / "none.gaf").string(), a, b);
  EXPECT_NE(missing.error.find("cannot open"), std::string::npos);

  // A name holding a NUL would print as the shorter name before it.
  const auto nul = dir.write("nul.gaf", std::string("DB\tP\tP\t\tGO:0000001\nDB\tP\0x\t", 26));
  EXPECT_EQ(read_go_annotations(nul.string(), a, b).error,
            nul.string() + ":2: protein name holding a NUL byte");
}

TEST(GoAnnotations, LongLinesAreOneAnnotation) {
  // Q's text after 50,000 blanks belongs to P's line, not to a line of its own.
  CNodes a, b;
  a.Add("P");
  b.Add("Q");
  TempDir dir;
  const auto path = dir.write("ann.gaf", "DB\tP\tP\t\tGO:0000001" + std::string(50000, ' ') +
                                             "DB\tQ\tQ\t\tGO:0000002\n");
  GoAnnotations go = read_go_annotations(path.string(), a, b);
  EXPECT_EQ(go.terms_a[0].size(), 1u);
  EXPECT_TRUE(go.terms_b[0].empty());
}
