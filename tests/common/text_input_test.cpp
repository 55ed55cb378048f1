#include "common/text_input.hpp"

#include <gtest/gtest.h>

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

TEST(TextInput, PiecesAreBoundedLikeALineBuffer) {
  testing_support::TempDir dir;
  TextInput in;
  ASSERT_TRUE(in.open(dir.write("t.txt", "abcdef\nxy\n\nlast")));
  std::string_view piece;
  std::vector<std::string> pieces;
  while (in.next_piece(piece, 4)) pieces.emplace_back(piece);
  EXPECT_EQ(pieces, (std::vector<std::string>{"abcd", "ef\n", "xy\n", "\n", "last"}));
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
