// meridox-prep scores: BLAST+/DIAMOND tabular hits to score triples.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "prep/blast_scores.hpp"
#include "prep/fields.hpp"
#include "prep/output_buffer.hpp"
#include "support/gzip_text.hpp"
#include "support/run_program.hpp"

namespace {

using testing_support::gzip;
using testing_support::run_program;
using testing_support::TempDir;
using Args = std::vector<std::string>;

// outfmt 6: qseqid sseqid pident length mismatch gapopen qstart qend sstart send evalue bitscore.
std::string hit(const std::string& q, const std::string& s, const std::string& evalue,
                const std::string& bits) {
  // Only the two names, the e-value and the bit score vary; they go in as text, unchecked, so that
  // a test can also build a line with a score such as "n/a".
  return q + "\t" + s + "\t42.5\t120\t60\t2\t1\t120\t3\t122\t" + evalue + "\t" + bits + "\n";
}

// P1 and Q2 hit each other both ways (the larger score stays, in the order
// first seen); P3 has no self hit.
const std::string kHits = "# BLASTP 2.12.0+\n" + hit("sp|P1|A_HUMAN", "sp|P1|A_HUMAN", "1e-30", "105") +
                          hit("sp|P1|A_HUMAN", "tr|Q2|B_YEAST", "2e-05", "33.1") +
                          hit("tr|Q2|B_YEAST", "sp|P1|A_HUMAN", "1e-06", "35.5") +
                          hit("tr|Q2|B_YEAST", "tr|Q2|B_YEAST", "0.0", "98") +
                          hit("P3", "tr|Q2|B_YEAST", "5e-3", "20");

// The five hits make four pairs, since P1 with Q2 comes twice: 33.1 and then 35.5 leave 35.5. With
// --evalue the same two hits score about 4.7 and 6, so 6 stays, and an e-value of 0.0 becomes 180.
// --keep-ids changes the names written but not which hits belong together.
TEST(PrepScores, WritesTheLargestScoreOfEachPair) {
  TempDir dir;
  dir.write("hits.tsv", kHits);
  dir.write("hits.gz", gzip(kHits));
  struct Case {
    Args args;
    std::string out;
  } cases[] = {
      {{"scores", "hits.tsv"}, "P1\tP1\t105\nP1\tQ2\t35.5\nQ2\tQ2\t98\nP3\tQ2\t20\n"},
      {{"scores", "hits.gz"}, "P1\tP1\t105\nP1\tQ2\t35.5\nQ2\tQ2\t98\nP3\tQ2\t20\n"},
      {{"scores", "--evalue", "hits.tsv"},
       "P1\tP1\t30\nP1\tQ2\t6\nQ2\tQ2\t180\nP3\tQ2\t2.3010299956639813\n"},
      {{"scores", "hits.tsv", "--keep-ids"},
       "sp|P1|A_HUMAN\tsp|P1|A_HUMAN\t105\nsp|P1|A_HUMAN\ttr|Q2|B_YEAST\t35.5\n"
       "tr|Q2|B_YEAST\ttr|Q2|B_YEAST\t98\nP3\ttr|Q2|B_YEAST\t20\n"},
  };
  for (const Case& c : cases) {
    auto r = run_program(MERIDOX_PREP_BIN, c.args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, c.out) << c.args[1];
    // One summary serves all rows, because neither the kind of score nor the form of the names
    // changes the number of pairs. P3 is the one protein of three without a self hit.
    EXPECT_NE(r.err.find("meridox-prep: read 5 hits; wrote 4 pairs, 2 of them self-scores\n"
                         "meridox-prep: 1 of 3 proteins have no self hit"),
              std::string::npos)
        << r.err;
  }
}

// The 6 in front of the column names is accepted as part of an outfmt string and is not a column
// itself.
TEST(PrepScores, CustomColumnsAndSeveralFiles) {
  TempDir dir;
  dir.write("a.tsv", "P1\tP1\t0\t50\nP1\tP2\t1e-9\t40\n");
  // P2 with P1 here scores 44 against 40 in a.tsv. The larger score stays but the line keeps its
  // place and direction from the first file, so pairs are collected over all files together.
  dir.write("b.tsv", "P2\tP2\t0\t60\nP2\tP1\t1e-9\t44\n");
  auto r = run_program(MERIDOX_PREP_BIN,
                       {"scores", "--columns", "6 qseqid sseqid evalue bitscore", "a.tsv", "b.tsv"},
                       dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "P1\tP1\t50\nP1\tP2\t44\nP2\tP2\t60\n");
  // All proteins have a self hit, and then the note about missing ones is left out altogether.
  EXPECT_EQ(r.err.find("no self hit"), std::string::npos);
}

TEST(PrepScores, FastaIdsAndEvalueScores) {
  using meridox::prep::plain_accession;
  EXPECT_EQ(plain_accession("sp|P12345|NAME_HUMAN"), "P12345");
  EXPECT_EQ(plain_accession("tr|A0A024R161|A0A024R161_HUMAN"), "A0A024R161");
  EXPECT_EQ(plain_accession("P12345"), "P12345");
  // A name with bars that isn't of the form db|accession|name comes back unchanged rather than as
  // an empty accession.
  EXPECT_EQ(plain_accession("odd||x"), "odd||x");
  using meridox::prep::evalue_score;
  // The score is minus the decimal logarithm, held between 0 and 180. An e-value of 0 has no
  // finite logarithm and takes the upper limit, 1e-200 would give 200 and is cut to 180, and 10
  // would give -1 and is raised to 0.
  EXPECT_DOUBLE_EQ(evalue_score(0), 180);
  EXPECT_DOUBLE_EQ(evalue_score(1e-200), 180);
  EXPECT_DOUBLE_EQ(evalue_score(1e-5), 5);
  EXPECT_DOUBLE_EQ(evalue_score(10), 0);
}

TEST(PrepScores, BadLinesStopWithNothingWritten) {
  TempDir dir;
  const std::pair<std::string, std::string> cases[] = {
      {kHits + "P1\tP2\t40\n", "hits.tsv:7: expected 12 tab-separated columns, found 3"},
      {kHits + hit("P1", "P2", "1e-5", "n/a"), "hits.tsv:7: bit score is not a number of 0 or more: 'n/a'"},
      {hit("P1", "P2", "1e-5", "-3"), "hits.tsv:1: bit score is not a number of 0 or more: '-3'"},
  };
  for (const auto& [text, message] : cases) {
    dir.write("hits.tsv", text);
    auto r = run_program(MERIDOX_PREP_BIN, {"scores", "hits.tsv"}, dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "meridox-prep: " + message + "\n");
  }
  // No file named x exists in the directory, so these rows also show that the options are checked
  // before any file is opened.
  const std::pair<Args, std::string> usage[] = {
      {{"scores"}, "missing file arguments: expected FILE..."},
      {{"scores", "--columns", "qseqid sseqid evalue", "x"}, "--columns lacks the column bitscore"},
      {{"scores", "--physical", "x"}, "option --physical belongs to the network command"},
      {{"network", "--evalue", "x"}, "option --evalue belongs to the scores command"},
      {{"align", "x"}, "unknown command align (scores, network or ids)"},
  };
  for (const auto& [args, message] : usage) {
    auto r = run_program(MERIDOX_PREP_BIN, args, dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "meridox-prep: " + message + "\ntry 'meridox-prep --help'\n");
  }
  // A file that can't be opened is a failure of the run and not of usage: status 1, and no hint
  // about --help.
  auto r = run_program(MERIDOX_PREP_BIN, {"scores", "missing.tsv"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "meridox-prep: cannot open missing.tsv: No such file or directory\n");
}

}  // namespace

namespace {

// Many hits with repeats in either order, far apart and close together (the
// converter looks pairs up in batches), against a straightforward reading:
// each unordered pair once, in order of first appearance, largest score.
TEST(PrepScores, ManyHitsAsAStraightforwardReadingGivesThem) {
  std::string hits;
  std::vector<std::pair<std::string, std::string>> order;
  std::map<std::pair<std::string, std::string>, std::size_t> index;
  std::vector<double> best;
  // The reference answer. `index` maps a sorted pair to its position in both `order` and `best`,
  // so those two have to grow together.
  auto keep = [&](const std::string& a, const std::string& b, double v) {
    const auto key = std::minmax(a, b);
    // std::minmax returns references to `a` and `b`; building a new pair from them copies the
    // names into the map. order.size() is read before the push below, so it is the position the
    // new pair is about to take.
    auto [it, fresh] = index.emplace(std::pair{key.first, key.second}, order.size());
    if (fresh) {
      order.emplace_back(a, b);
      best.push_back(v);
    } else {
      best[it->second] = std::max(best[it->second], v);
    }
  };
  unsigned x = 7;
  auto next = [&] { return x = x * 1103515245u + 12345u, (x >> 8) % 1000003u; };
  for (int k = 0; k < 40000; ++k) {
    const std::string q = "P" + std::to_string(next() % 300);
    // Every fifth hit is a self hit. The others pair a P name with a Q name, so the two kinds
    // never mix.
    const std::string s = (k % 5 == 0 ? q : "Q" + std::to_string(next() % 200));
    const unsigned bits = 20 + next() % 900;
    // Only the query carries the sp|...|X_HUMAN form, while the expected names are bare: a pair
    // matches its reverse only if names are shortened before they are looked up.
    hits += hit("sp|" + q + "|X_HUMAN", s, "1e-5", std::to_string(bits) + ".5");
    if (k % 7 == 0) hits += hit(s, q, "1e-5", std::to_string(bits + 1));  // the same pair at once, reversed
    // Has to follow the order of the lines in `hits`. Were the reversed hit kept first, a new pair
    // would be expected the wrong way round. The reversed hit is also the larger by 0.5, so it has
    // to replace the score just stored.
    keep(q, s, bits + 0.5);
    if (k % 7 == 0) keep(s, q, bits + 1.0);
  }
  std::string expected;
  for (std::size_t i = 0; i < order.size(); ++i) {
    char score[32];
    // Scores lie between 20.5 and 920 in steps of a half, so the six digits of %g hold them
    // exactly and leave no trailing zeros: 45.5, but 46.
    std::snprintf(score, sizeof score, "%g", best[i]);
    expected += order[i].first + "\t" + order[i].second + "\t" + score + "\n";
  }
  // Over 2 MB: the plain file is read in two halves on two threads, the
  // compressed one in a single pass.
  ASSERT_GT(hits.size(), std::size_t{2} << 20);
  TempDir dir;
  dir.write("many.tsv", hits);
  dir.write("many.gz", gzip(hits));
  for (const char* file : {"many.tsv", "many.gz"}) {
    auto r = run_program(MERIDOX_PREP_BIN, {"scores", file}, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    // Both files have to give the same text, so the split reading may change neither the order of
    // first appearance nor the largest scores.
    EXPECT_TRUE(r.out == expected) << file;
  }
  // A bad line in the second half is named by its line in the whole file;
  // with one in each half, the first half's.
  const long lines = static_cast<long>(std::count(hits.begin(), hits.end(), '\n'));
  // `hits` ends with a newline, so the added line is number lines + 1. A count started afresh in
  // the second half would give a smaller number.
  dir.write("bad.tsv", hits + "P1\tP2\n");
  auto r = run_program(MERIDOX_PREP_BIN, {"scores", "bad.tsv"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "meridox-prep: bad.tsv:" + std::to_string(lines + 1) +
                       ": expected 12 tab-separated columns, found 2\n");
  dir.write("bad.tsv", "P1\tP2\n" + hits + "P1\tP2\n");
  r = run_program(MERIDOX_PREP_BIN, {"scores", "bad.tsv"}, dir.path());
  EXPECT_EQ(r.err, "meridox-prep: bad.tsv:1: expected 12 tab-separated columns, found 2\n");
}

// Scores are read and written as std::from_chars and std::to_chars do, also
// where the converter takes its short ways for plain decimals.
TEST(PrepScores, NumbersReadAndWrittenAsTheStandardLibraryDoes) {
  std::vector<std::string> texts = {"0", "1", "7", "10", "0.5", "1.0", "100", "10000", "100000",
                                    "123456789012345", "1234567890123456", "99.999", "0.001",
                                    "0.0001", "5.", ".5", "007.50", "1e5", "1099511627775.875",
                                    "1099511627776", "4503599627370497", "3.14159265358979"};
  uint64_t x = 12345;
  auto next = [&] { return x = x * 6364136223846793005ULL + 1442695040888963407ULL, x >> 20; };
  for (int k = 0; k < 20000; ++k) {
    std::string text = std::to_string(next() % (k % 3 == 0 ? 1000 : 100000000000ULL));
    const int decimals = static_cast<int>(next() % 6);
    // substr takes what there is when the number is shorter than `decimals`: 42 with 5 decimals
    // gives ".42".
    if (decimals > 0) text += "." + std::to_string(next() % 1000000).substr(0, static_cast<std::size_t>(decimals));
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    // The two start values differ, so if neither reader stored a number the comparison would still
    // fail.
    double ours = -1;
    double library = -2;
    const bool read = meridox::prep::parse_number(text, ours);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), library);
    // std::from_chars stops at the first character that doesn't fit, so a text counts as read only
    // if the end was reached as well.
    EXPECT_EQ(read, ec == std::errc() && end == text.data() + text.size()) << text;
    if (!read) continue;
    // Compares the bits, which is stricter than ==: a zero with the wrong sign or a last digit
    // rounded the other way fails.
    EXPECT_EQ(std::memcmp(&ours, &library, sizeof ours), 0) << text;
  }
  std::vector<double> values = {0.0, -0.0, 1.0, 0.1, 2.5, 1e5, 1e15, 123456.0, 120000.0,
                                1099511627775.875, 1099511627776.0, 0.000123, 1e300};
  for (const std::string& text : texts) values.push_back(std::strtod(text.c_str(), nullptr));
  // The divisor runs from 1 to 4096 and is never 0. The quotients often need many digits, unlike
  // the short decimals above.
  for (int k = 0; k < 20000; ++k) values.push_back(static_cast<double>(next()) / static_cast<double>(1 + next() % 4096));
  for (double value : values) {
    char ours[64], library[64];
    const std::string written(ours, meridox::prep::shortest_number(value, ours));
    // std::to_chars writes no terminating zero, so the string has to be built from the start of
    // the buffer and the end it returns.
    const std::string expected(library, std::to_chars(library, library + sizeof library, value).ptr);
    EXPECT_EQ(written, expected);
  }
}

}  // namespace
