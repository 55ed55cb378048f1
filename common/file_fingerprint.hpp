// A file's size and a checksum of its bytes, to tell whether it changed since
// it was last seen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace meridox {

struct FileFingerprint {
  uint64_t size = 0;  // bytes
  uint32_t crc = 0;   // CRC-32 of the bytes (zlib's)

  bool operator==(const FileFingerprint&) const = default;
  // "SIZE CRC", the CRC as eight hexadecimal digits.
  std::string text() const;
};

// The fingerprint of the regular file at `path`, its bytes as stored
// (compressed or not); nothing, with `error` set, when it cannot be read or
// is not a regular file (a pipe could then not be read again).
std::optional<FileFingerprint> fingerprint_file(const std::string& path, std::string& error);

// The fingerprint of the text of the file `path` as the readers see it (a
// compressed file's text once inflated, line breaks left out), so that the
// same network gzipped or not has one fingerprint; nothing when it cannot be
// opened.
std::optional<FileFingerprint> fingerprint_text(const std::string& path);

}  // namespace meridox
