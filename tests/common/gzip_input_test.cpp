// Compressed input: gzip data is known by its first bytes and reads as the
// plain text would; damaged data stops the run with the file's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_input.hpp"
#include "support/gzip_text.hpp"
#include "support/run_program.hpp"

namespace {

using meridox::TextInput;
using testing_support::gzip;
using testing_support::TempDir;

std::vector<std::string> tokens_of(const std::string& path) {
  TextInput in;
  EXPECT_TRUE(in.open(path));
  std::vector<std::string> tokens;
  std::string_view token;
  while (in.next_token(token)) tokens.emplace_back(token);
  return tokens;
}

// Several read blocks of text, so that inflating spans many refills.
std::string long_text() {
  std::string text;
  for (int i = 0; i < 300000; ++i) text += "P" + std::to_string(i) + "\tQ" + std::to_string(i % 97) + " 1.5\n";
  return text;
}

TEST(GzipInput, ReadsAsThePlainTextWhateverTheName) {
  const std::string text = long_text();
  TempDir dir;
  const std::vector<std::string> plain = tokens_of(dir.write("plain.txt", text));
  ASSERT_EQ(plain.size(), 900000u);
  // The name says nothing: a .txt holding gzip data, a .gz holding plain text.
  EXPECT_EQ(tokens_of(dir.write("packed.txt", gzip(text))), plain);
  EXPECT_EQ(tokens_of(dir.write("plain.gz", text)), plain);
  // Members one after another, as concatenated gzip files or bgzip give them;
  // the cut falls inside a token.
  const std::size_t cut = text.size() / 3 + 1;
  EXPECT_EQ(tokens_of(dir.write("members.gz", gzip(text.substr(0, cut)) + gzip(text.substr(cut)))),
            plain);
  // Tiny and empty inputs, compressed or not.
  EXPECT_EQ(tokens_of(dir.write("one.gz", gzip("x"))), std::vector<std::string>{"x"});
  EXPECT_EQ(tokens_of(dir.write("empty.gz", gzip(""))), std::vector<std::string>{});
  EXPECT_EQ(tokens_of(dir.write("byte.txt", "\x1f")), std::vector<std::string>{"\x1f"});
}

TEST(GzipInput, LinesAreCountedInTheInflatedText) {
  TempDir dir;
  TextInput in;
  ASSERT_TRUE(in.open(dir.write("t.gz", gzip("a b\n\n  c\nd"))));
  std::string_view token;
  std::vector<long> lines;
  while (in.next_token(token)) lines.push_back(in.line());
  EXPECT_EQ(lines, (std::vector<long>{1, 1, 3, 4}));
}

TEST(GzipInputDeathTest, DamagedDataStopsTheRunNamingTheFile) {
  const std::string packed = gzip(long_text());
  std::string flipped = packed;
  flipped[packed.size() / 2] = static_cast<char>(~flipped[packed.size() / 2]);
  const std::pair<std::string, std::string> cases[] = {
      {packed.substr(0, packed.size() / 2), "cut.gz: the gzip data ends early"},
      {packed + "trailing text\n", "junk.gz: stray data after the gzip data"},
      {flipped, "flipped.gz: damaged gzip data"},
      {std::string("\x1f\x8b") + "not deflate at all", "bad.gz: damaged gzip data"},
  };
  for (const auto& [bytes, message] : cases) {
    TempDir dir;
    const std::string name = message.substr(0, message.find(':'));
    const std::string path = dir.write(name, bytes);
    EXPECT_EXIT(tokens_of(path), testing::ExitedWithCode(1), "meridox: .*" + message) << name;
  }
}

}  // namespace
