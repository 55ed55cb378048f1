#include "common/text_input.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/run_program.hpp"

using meridox::TextInput;

TEST(TextInput, TokensRunAcrossLinesAndBlockBoundaries) {
  // Enough text to span several read blocks, so tokens straddle refills.
  std::string text;
  std::vector<std::string> expected;
  for (int i = 0; i < 200000; ++i) {
    expected.push_back("tok" + std::to_string(i));
    text += expected.back() + (i % 3 == 0 ? "\n" : i % 3 == 1 ? " \t" : "\r\n");
  }
  testing_support::TempDir dir;
  TextInput in;
  ASSERT_TRUE(in.open(dir.write("t.txt", text)));
  std::string_view token;
  std::size_t k = 0;
  while (in.next_token(token)) {
    ASSERT_LT(k, expected.size());
    ASSERT_EQ(token, expected[k]) << k;
    ++k;
  }
  EXPECT_EQ(k, expected.size());
}

TEST(TextInput, CountsLinesOfTokens) {
  testing_support::TempDir dir;
  TextInput in;
  ASSERT_TRUE(in.open(dir.write("t.txt", "a b\n\n  c\nd")));
  std::string_view token;
  std::vector<long> lines;
  while (in.next_token(token)) lines.push_back(in.line());
  EXPECT_EQ(lines, (std::vector<long>{1, 1, 3, 4}));
}

TEST(TextInput, LinesAreReadWhole) {
  testing_support::TempDir dir;
  TextInput in;
  const std::string longest(3 << 20, 'x');  // several read blocks
  ASSERT_TRUE(in.open(dir.write("t.txt", "abcdef\n\n" + longest + "\r\nlast")));
  std::string_view line;
  std::vector<std::string> lines;
  std::vector<long> numbers;
  while (in.next_line(line)) {
    lines.emplace_back(line);
    numbers.push_back(in.line());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"abcdef\n", "\n", longest + "\r\n", "last"}));
  EXPECT_EQ(numbers, (std::vector<long>{1, 2, 3, 4}));
}

// Line lengths at the classic fixed buffer sizes of these formats: network
// lines (14,999), OBO lines (1,023 and 10,239), association (2,999) and
// annotation lines (49,999), pair lines (65,536) and communities lines
// (1,023,999). A line of up to `limit` characters, its newline included,
// comes whole, with its line end as written.
TEST(TextInput, LinesThatFitALineBufferReadAsTheBufferReadThem) {
  for (std::size_t limit : {1023u, 2999u, 10239u, 14999u, 49999u, 65536u, 1023999u}) {
    std::string text;
    // Lines of 1, 2, about limit / 2, limit - 1 and limit characters, line
    // ends included; every other one ends in CRLF.
    bool crlf = false;
    for (std::size_t total : {std::size_t{1}, std::size_t{2}, limit / 2, limit - 1, limit}) {
      const std::string end = crlf && total >= 2 ? "\r\n" : "\n";
      text += std::string(total - end.size(), 'a' + static_cast<char>(total % 26)) + end;
      crlf = !crlf;
    }
    text += "end";  // a last line without a newline
    testing_support::TempDir dir;
    const auto path = dir.write("t.txt", text);
    std::vector<std::string> by_buffer;
    std::FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::vector<char> buffer(limit + 1);
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), f) != nullptr)
      by_buffer.emplace_back(buffer.data());
    std::fclose(f);
    TextInput in;
    ASSERT_TRUE(in.open(path));
    std::vector<std::string> whole;
    std::string_view line;
    while (in.next_line(line)) whole.emplace_back(line);
    EXPECT_EQ(whole, by_buffer) << limit;
  }
}

TEST(TextInput, ReportsWhyAFileCannotBeOpened) {
  TextInput in;
  EXPECT_FALSE(in.open("/nonexistent/file"));
  EXPECT_EQ(in.error(), "No such file or directory");
}

TEST(Tokens, SplitsOnEveryKindOfWhiteSpace) {
  meridox::Tokens t(" a\tb\r\n c\v");
  std::string_view tok;
  std::vector<std::string> got;
  while (t.next(tok)) got.emplace_back(tok);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "c"}));
}
