/*
 * Matches the first bytes of data against fixed signatures and words the refusal of formats a
 * program cannot decode. compression_of() does the matching on bytes in memory, and
 * file_compression() feeds it from an open file. Data that matches nothing, including empty data,
 * counts as plain.
 */
#include "common/compression.hpp"

#include <unistd.h>

#include <cstring>

#include "common/diagnostics.hpp"

namespace meridox {

namespace {

bool starts_with(const unsigned char* bytes, std::size_t size, const unsigned char* magic,
                 std::size_t length) {
  // The length is tested first, so that memcmp never reads beyond short data.
  return size >= length && std::memcmp(bytes, magic, length) == 0;
}

}  // namespace

Compression compression_of(const unsigned char* bytes, std::size_t size) {
  static constexpr unsigned char kGzip[] = {0x1f, 0x8b};
  static constexpr unsigned char kXz[] = {0xfd, '7', 'z', 'X', 'Z', 0x00};
  static constexpr unsigned char kZstd[] = {0x28, 0xb5, 0x2f, 0xfd};
  static constexpr unsigned char kZip[] = {'P', 'K', 0x03, 0x04};
  static constexpr unsigned char kEmptyZip[] = {'P', 'K', 0x05, 0x06};
  static constexpr unsigned char kBzip2Block[] = {0x31, 0x41, 0x59, 0x26, 0x53, 0x59};
  // Compressed empty input has no block, so this mark directly follows the header.
  static constexpr unsigned char kBzip2End[] = {0x17, 0x72, 0x45, 0x38, 0x50, 0x90};
  if (starts_with(bytes, size, kGzip, sizeof kGzip)) return Compression::gzip;
  if (starts_with(bytes, size, kXz, sizeof kXz)) return Compression::xz;
  if (starts_with(bytes, size, kZstd, sizeof kZstd)) return Compression::zstd;
  if (starts_with(bytes, size, kZip, sizeof kZip) || starts_with(bytes, size, kEmptyZip, sizeof kEmptyZip)) {
    return Compression::zip;
  }
  // All ten bytes must be there: "BZh", the digit and six bytes of magic. A text such as "BZh1 and
  // more" fails the last test and stays plain.
  if (size >= 10 && bytes[0] == 'B' && bytes[1] == 'Z' && bytes[2] == 'h' && bytes[3] >= '1' &&
      bytes[3] <= '9' &&
      (std::memcmp(bytes + 4, kBzip2Block, 6) == 0 || std::memcmp(bytes + 4, kBzip2End, 6) == 0)) {
    return Compression::bzip2;
  }
  return Compression::none;
}

Compression file_compression(int fd) {
  unsigned char magic[kMagicBytes];
  const ssize_t got = pread(fd, magic, sizeof magic, 0);
  // An empty file gives 0 and a descriptor that cannot seek, such as a pipe, gives -1; both are
  // reported as none.
  return got > 0 ? compression_of(magic, static_cast<std::size_t>(got)) : Compression::none;
}

const char* compression_name(Compression compression) {
  switch (compression) {
    case Compression::none: break;
    case Compression::gzip: return "gzip";
    case Compression::xz: return "xz";
    case Compression::bzip2: return "bzip2";
    case Compression::zstd: return "zstd";
    case Compression::zip: return "zip";
  }
  return "plain";
}

std::string refusal_text(const std::string& name, Compression compression) {
  if (compression == Compression::zip) {
    return name + ": a ZIP archive; " + program_name() + " reads plain or gzip files: unpack it (unzip " + name +
           ") or convert it with meridox-prep";
  }
  // The name serves twice, as the format and as the command to run, so it must stay equal to the
  // tool's name: "xz" gives "xz -d".
  const std::string kind = compression_name(compression);
  return name + ": " + kind + "-compressed data; " + program_name() +
         " reads plain or gzip files: decompress it (" + kind + " -d) or convert it with meridox-prep";
}

}  // namespace meridox
