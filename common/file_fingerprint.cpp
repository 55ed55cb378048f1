/*
 * Computes a byte count and a CRC-32 to identify content. fingerprint_file() covers the bytes as
 * stored on disk, while fingerprint_text() covers the lines that TextInput delivers.
 */
#include "common/file_fingerprint.hpp"

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/text_input.hpp"

namespace meridox {

std::string FileFingerprint::text() const {
  char crc_text[16];
  // Padded to eight hex digits: size 12 with crc 0xab gives "12 000000ab".
  std::snprintf(crc_text, sizeof crc_text, "%08x", static_cast<unsigned>(crc));
  return std::to_string(size) + " " + crc_text;
}

std::optional<FileFingerprint> fingerprint_file(const std::string& path, std::string& error) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = path + ": not a regular file";
    return std::nullopt;
  }
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  FileFingerprint print;
  uLong crc = crc32(0L, Z_NULL, 0);
  std::vector<unsigned char> buffer(1 << 20);
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0;) {
    crc = crc32_z(crc, buffer.data(), got);
    print.size += got;
  }
  // fread returns 0 both at the end and on an error, so the flag decides, and it must be read
  // before fclose ends the stream's life.
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    error = path + ": read error";
    return std::nullopt;
  }
  print.crc = static_cast<uint32_t>(crc);
  return print;
}

std::optional<FileFingerprint> fingerprint_text(const std::string& path) {
  TextInput in;
  if (!in.open(path)) return std::nullopt;
  FileFingerprint print;
  uLong crc = crc32_z(0L, Z_NULL, 0);
  std::string_view line;
  while (in.next_line(line)) {
    // The checksum carries on from line to line, so it covers the delivered lines joined together.
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(line.data()), line.size());
    print.size += line.size();
  }
  print.crc = static_cast<uint32_t>(crc);
  return print;
}

}  // namespace meridox
