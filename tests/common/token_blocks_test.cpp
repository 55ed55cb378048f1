// Blocks of whole tokens: whatever the block size, the tokens of all the
// blocks are the tokens of the input, each whole; and the reading thread of
// ReadAhead hands over the same bytes as a plain read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/read_ahead.hpp"
#include "common/text_input.hpp"
#include "common/token_blocks.hpp"
#include "support/gzip_text.hpp"
#include "support/run_program.hpp"

namespace {

using meridox::TokenBlocks;

// Splits each block by itself and joins the results, so a token cut by a block boundary would come
// out as two entries and differ from what tokens_of_text gives.
std::vector<std::string> tokens_of_blocks(TokenBlocks& blocks) {
  std::vector<std::string> tokens;
  const char* begin;
  const char* end;
  while (blocks.next(begin, end)) {
    // The byte after a block ends a token, and padding follows it.
    EXPECT_TRUE(meridox::is_space(end[-1]) || meridox::is_space(*end));
    // The values are thrown away; reading them lets a memory checker catch padding that is not
    // there. The count starts at 1 because the byte at end is the separator tested above.
    for (std::size_t k = 1; k <= TokenBlocks::kPadding; ++k) (void)end[k];
    meridox::Tokens split(std::string_view(begin, static_cast<std::size_t>(end - begin)));
    std::string_view token;
    while (split.next(token)) tokens.emplace_back(token);
  }
  return tokens;
}

std::vector<std::string> tokens_of_text(const std::string& text) {
  std::vector<std::string> tokens;
  meridox::Tokens split(text);
  std::string_view token;
  while (split.next(token)) tokens.emplace_back(token);
  return tokens;
}

TEST(TokenBlocks, GiveEveryTokenWholeWhateverTheBlockSize) {
  const std::string cases[] = {
      "", "   \n", "one", "one two\tthree\n", "  lead and trail  ",
      "a-token-longer-than-any-block-of-the-test b\nc",
      "x\r\ny\vz\fw",
  };
  for (const std::string& text : cases) {
    // Blocks of 1, 2 and 5 bytes are shorter than some tokens here, so a block has to grow to hold
    // one, while 1 MiB takes any of these texts whole.
    for (const std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{1} << 20}) {
      std::size_t at = 0;
      // The source gives at most size bytes a call and returns 0 once the text is used up. It
      // moves the position by reference, so a fresh one is needed for each block size.
      TokenBlocks blocks(
          [&](char* dst, std::size_t size) {
            const std::size_t n = std::min(size, text.size() - at);
            text.copy(dst, n, at);
            at += n;
            return n;
          },
          block);
      EXPECT_EQ(tokens_of_blocks(blocks), tokens_of_text(text)) << text << " / " << block;
    }
  }
}

TEST(ReadAhead, HandsOverTheBytesOfAPlainRead) {
  std::string text;
  for (int i = 0; i < 400000; ++i) text += "P" + std::to_string(i) + "\tQ" + std::to_string(i % 89) + " 2.5\n";
  testing_support::TempDir dir;
  for (const std::string& name : {std::string("plain.txt"), std::string("packed.gz")}) {
    const std::string path =
        dir.write(name, name == "plain.txt" ? text : testing_support::gzip(text)).string();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string read;
    {
      // The inner scope ends the reader before fclose, since its thread may still be using f.
      meridox::ReadAhead ahead(f, path);
      char buffer[70001];
      while (std::size_t got = ahead.read(buffer, sizeof buffer)) read.append(buffer, got);
    }
    std::fclose(f);
    // A plain truth test, so that a mismatch prints the name and not two strings of about 6 MB.
    EXPECT_TRUE(read == text) << name;
  }
}

// Takes 10 bytes of 5 MiB and leaves, so the destructor has to end the reading with most of the
// data undelivered.
TEST(ReadAhead, StopsCleanlyWhenLeftEarly) {
  std::string text(5 << 20, 'x');
  testing_support::TempDir dir;
  const std::string path = dir.write("big.gz", testing_support::gzip(text)).string();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  {
    meridox::ReadAhead ahead(f, path);
    char buffer[10];
    EXPECT_EQ(ahead.read(buffer, sizeof buffer), sizeof buffer);
  }
  std::fclose(f);
}

TEST(ReadAheadDeath, DamagedDataIsReportedWithTheFileName) {
  std::string text;
  for (int i = 0; i < 300000; ++i) text += "P" + std::to_string(i) + " Q" + std::to_string(i % 89) + " 3\n";
  std::string packed = testing_support::gzip(text);
  // The first half keeps the gzip header, so the failure comes in the middle of unpacking.
  packed.resize(packed.size() / 2);  // cut short
  testing_support::TempDir dir;
  const std::string path = dir.write("damaged.gz", packed).string();
  // Runs in the child process of EXPECT_EXIT and must not return: the reader itself has to end the
  // process with status 1 when it meets the cut.
  auto read_all = [&] {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    meridox::ReadAhead ahead(f, path);
    char buffer[4096];
    while (ahead.read(buffer, sizeof buffer) > 0) {
    }
  };
  EXPECT_EXIT(read_all(), testing::ExitedWithCode(1), "damaged.gz: the gzip data ends early");
}

}  // namespace
