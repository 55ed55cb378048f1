// meridox-eval --classes: the class measures on the worked example of the
// documentation, the readers' errors and the program's table.
#include <gtest/gtest.h>

#include <cmath>

#include "eval/class_measures.hpp"
#include "support/run_program.hpp"

using meridox::eval::ClassMeasures;
using meridox::eval::measure_classes;
using meridox::eval::normalised_entropy;
using meridox::eval::read_class_files;
using testing_support::run_program;
using testing_support::TempDir;

namespace {

// Three species. Class 1 is right and spans all three; class 2 spans all three
// but mixes g2 and g3; class 3 holds two paralogs of b, all of g4; class 4
// has one protein of known group only (c:4 has none); a:6 is in no class.
const char* kClasses =
    "a:1\tb:1\tc:1\t2.5\n"
    "a:2\tb:2\tc:2\t1.0\n"
    "a:3\tb:3\tb:4\t0.5\n"
    "c:4 a:5\n";
const char* kGroups =
    "a:1 g1\nb:1 g1\nc:1 g1\n"
    "a:2 g2\nb:2 g2\nc:2 g3\n"
    "a:3 g4\nb:3 g4\nb:4 g4\n"
    "a:5 g5\na:6 g6\n";

// Writes both files into the caller's folder and measures what the reader returns. The checks are
// EXPECT because a gtest ASSERT returns without a value, which a function with a result does not
// allow.
ClassMeasures worked_example(TempDir& dir) {
  auto read = read_class_files(dir.write("classes.txt", kClasses).string(),
                               dir.write("groups.txt", kGroups).string());
  EXPECT_EQ(read.error, "");
  EXPECT_EQ(read.input.species_names, (std::vector<std::string>{"a", "b", "c"}));
  return measure_classes(read.input);
}

}  // namespace

TEST(ClassMeasures, WorkedExample) {
  TempDir dir;
  const ClassMeasures m = worked_example(dir);
  EXPECT_EQ(m.species, 3);
  // Species a has five proteins, b four and c three. a:6 comes from the groups file alone and
  // still counts here, which is why covered is 11 further down.
  EXPECT_EQ(m.proteins, 12);
  EXPECT_EQ(m.classes, 4);
  // A class needs two proteins of known group to be annotated, so class 4 drops out. Classes 1 and
  // 3 each hold a single group and are correct, class 2 is not: specificity is 2 / 3.
  EXPECT_EQ(m.annotated, 3);
  EXPECT_EQ(m.correct, 2);
  EXPECT_DOUBLE_EQ(*m.specificity, 2.0 / 3.0);
  // Three proteins of class 1 and three of class 3, out of all 12 proteins: 6 / 12 = 0.5.
  EXPECT_EQ(m.correct_nodes, 6);
  EXPECT_DOUBLE_EQ(*m.correct_node_share, 0.5);
  // Class 2 has group sizes 2 and 1; divided by log 2, for its two groups, its entropy is about
  // 0.918. Classes 1 and 3 add 0, so the mean over the three annotated classes is about 0.306.
  const double mixed = -(2.0 / 3 * std::log(2.0 / 3) + 1.0 / 3 * std::log(1.0 / 3)) / std::log(2.0);
  EXPECT_NEAR(*m.mean_entropy, mixed / 3, 1e-12);
  EXPECT_EQ(m.covered, 11);
  EXPECT_EQ(m.all_species, 2);
  EXPECT_EQ(m.all_species_correct, 1);
  EXPECT_DOUBLE_EQ(*m.all_species_specificity, 0.5);
  // a-b: a:3 pairs with both paralogs; b (4 proteins) is the smaller species.
  // a-c and b-c: only class 1's pair is true; c (3 proteins) is the smaller.
  struct Expected {
    // Implied pairs add up by class: a-b is 1 + 1 + 2 from classes 1 to 3, a-c takes one from each
    // of classes 1, 2 and 4, and b-c one from each of classes 1 and 2. A pair such as a:5 with
    // c:4, where one group is unknown, is implied but not true.
    int64_t implied, implied_true, smaller, matched;
  } expected[] = {{4, 4, 4, 4}, {3, 1, 3, 1}, {2, 1, 3, 1}};
  ASSERT_EQ(m.pairs.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(m.pairs[k].implied, expected[k].implied) << k;
    EXPECT_EQ(m.pairs[k].implied_true, expected[k].implied_true) << k;
    EXPECT_EQ(m.pairs[k].smaller, expected[k].smaller) << k;
    EXPECT_EQ(m.pairs[k].smaller_matched, expected[k].matched) << k;
  }
}

TEST(ClassMeasures, NormalisedEntropyBounds) {
  // A single group makes the divisor log 1 = 0, so this case must give 0 and not the NaN of 0 / 0.
  EXPECT_EQ(normalised_entropy({5}), 0.0);
  EXPECT_DOUBLE_EQ(normalised_entropy({3, 3, 3}), 1.0);
  EXPECT_NEAR(normalised_entropy({1, 3}), -(0.25 * std::log(0.25) + 0.75 * std::log(0.75)) /
                                              std::log(2.0), 1e-12);
}

TEST(ClassMeasures, EmptyClassesHaveNoShares) {
  // One protein and no class: shares taken over classes have no denominator and stay empty, while
  // coverage is 0 of 1 protein and so has a value.
  const ClassMeasures m = measure_classes({{"a"}, {0}, {-1}, {}});
  EXPECT_EQ(m.classes, 0);
  EXPECT_FALSE(m.specificity);
  EXPECT_FALSE(m.mean_entropy);
  EXPECT_DOUBLE_EQ(*m.coverage, 0.0);
}

TEST(ClassMeasures, ReaderErrors) {
  struct Case {
    const char* classes;
    const char* groups;
    const char* error;
  } cases[] = {
      {"a:1 b:1\nb:1 c:1\n", "", "classes.txt:2: \"b:1\" is in two classes (line 1)"},
      {"a:1 0.5 b:1\n", "", "classes.txt:1: \"0.5\" is not a protein written as SPECIES:name"},
      {"a:1 :2\n", "", "classes.txt:1: \":2\" is not a protein written as SPECIES:name"},
      {"a:1 b:1\n", "a:1 g1\n\na:1 g2\n", "groups.txt:3: \"a:1\" is given a group twice"},
      {"a:1 b:1\n", "a:1\n", "groups.txt:1: expected a protein and its group"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("classes.txt", c.classes);
    dir.write("groups.txt", c.groups);
    auto read = read_class_files((dir.path() / "classes.txt").string(),
                                 (dir.path() / "groups.txt").string());
    // The reader's message starts with the path it was given, so the temporary folder is cut off
    // at the last slash. Without a slash, npos + 1 wraps to 0 and the whole message is kept.
    const std::string error = read.error.substr(read.error.rfind('/') + 1);
    EXPECT_EQ(error, c.error) << c.classes;
  }
}

TEST(ClassMeasures, ProgramPrintsTheTableAndRefusesHalfACommandLine) {
  TempDir dir;
  dir.write("classes.txt", kClasses);
  dir.write("groups.txt", kGroups);
  auto r = run_program(MERIDOX_EVAL_BIN, {"--classes", "classes.txt", "--groups", "groups.txt"},
                       dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("specificity                            0.6667\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("pairs implied a-c                      3\n"), std::string::npos);
  r = run_program(MERIDOX_EVAL_BIN,
                  {"--json", "--classes", "classes.txt", "--groups", "groups.txt"}, dir.path());
  EXPECT_NE(r.out.find("\"correct_nodes\": 6,"), std::string::npos) << r.out;
  // Half a command line is a usage error with status 2; a file that cannot be opened, tried next,
  // gives status 1.
  r = run_program(MERIDOX_EVAL_BIN, {"--classes", "classes.txt"}, dir.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--classes and --groups go together"), std::string::npos);
  r = run_program(MERIDOX_EVAL_BIN, {"--classes", "classes.txt", "--groups", "missing.txt"},
                  dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("meridox-eval: cannot open missing.txt"), std::string::npos) << r.err;
}
