// Compressed data is told by its full magic, and refused by name where
// only gzip is inflated.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/byte_source.hpp"
#include "common/compression.hpp"
#include "common/diagnostics.hpp"

namespace {

using meridox::Compression;

// Passing size() along with the pointer keeps NUL bytes inside a header part of the data.
Compression of(const std::string& bytes) {
  return meridox::compression_of(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(Compression, EachFormatByItsFullMagic) {
  // Either six-byte marker follows a four-byte "BZh" prefix with a digit, so a bzip2 case is ten
  // bytes long. The digit alone is not enough: "BZh1" before ordinary text stays none.
  const std::string block("\x31\x41\x59\x26\x53\x59", 6), end("\x17\x72\x45\x38\x50\x90", 6);
  // Explicit lengths matter where a literal holds NULs: without the 8, the xz string would stop at
  // five bytes and equal the cut case below it. The literal is split after \xfd because the hex
  // escape would otherwise take in the 7.
  const std::pair<std::string, Compression> cases[] = {
      {std::string("\x1f\x8b\x08\x00", 4), Compression::gzip},
      {std::string("\xfd" "7zXZ\0\0\x04", 8), Compression::xz},
      {std::string("\xfd" "7zXZ", 5), Compression::none},  // cut before its last byte
      {std::string("\x28\xb5\x2f\xfd\x24", 5), Compression::zstd},
      {"BZh9" + block, Compression::bzip2},
      {"BZh1" + end, Compression::bzip2},  // an empty stream
      {"BZh0" + block, Compression::none},  // no block size
      {"BZh1\tYAL001C\n", Compression::none},  // text beginning like bzip2
      {"BZh", Compression::none},
      {std::string("PK\x03\x04\x14\x00", 6), Compression::zip},
      {std::string("PK\x05\x06\x00\x00", 6), Compression::zip},  // an archive of no file
      {"PKP1\tP2\n", Compression::none},
      {"P1\tP2\n", Compression::none},
      {"", Compression::none},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(of(bytes), expected) << bytes;
}

TEST(Compression, ASourceWithoutDecodersRefusesTheOthersByName) {
  meridox::set_program_name("meridox");
  const std::pair<std::string, std::string> cases[] = {
      {std::string("\xfd" "7zXZ\0\0\x04\xe6\xd6", 10), "xz"},
      {std::string("\x28\xb5\x2f\xfd\x24\x05\x29\x00\x00\x68", 10), "zstd"},
      {std::string("BZh91AY&SY", 10), "bzip2"},
  };
  for (const auto& [bytes, kind] : cases) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    // Writing left the position at the end, and C requires a reposition between writing and
    // reading the same stream.
    std::rewind(f);
    meridox::ByteSource source;
    // The stream comes from tmpfile and has no name of its own; "in.txt" is the label that error
    // messages carry.
    source.reset(f, "in.txt");
    char buffer[64];
    std::size_t got = 0;
    std::string error;
    EXPECT_FALSE(source.read_or_error(buffer, sizeof buffer, got, error));
    // The kind appears twice, as the format's name and as the command to run, such as "xz -d".
    EXPECT_EQ(error, "in.txt: " + kind + "-compressed data; meridox reads plain or gzip files: decompress it (" +
                         kind + " -d) or convert it with meridox-prep");
    std::fclose(f);
  }
}

TEST(Compression, PlainBytesPassThroughWhole) {
  const std::string text = "BZh1 P2\nP3 P4\n";
  std::FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  std::rewind(f);
  meridox::ByteSource source;
  source.reset(f, "in.txt");
  std::string read;
  char buffer[4];  // smaller than the bytes looked at first
  // The 14 bytes need at least four reads into this buffer, so bytes examined for a magic must
  // still be delivered across several calls. A count of 0 ends the loop.
  for (std::size_t got; (got = source.read(buffer, sizeof buffer)) > 0;) read.append(buffer, got);
  EXPECT_EQ(read, text);
  std::fclose(f);
}

}  // namespace
