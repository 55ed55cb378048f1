// Recognising compressed data by its first bytes.
//
// Each format is told by its full magic: gzip 1F 8B; xz FD 37 7A 58 5A 00;
// zstd 28 B5 2F FD; ZIP archives "PK" 03 04 (a file's header) or "PK" 05 06
// (an archive of no file); bzip2 "BZh", a block-size digit 1-9 and then the magic of
// a block (31 41 59 26 53 59) or of the stream's end (17 72 45 38 50 90), so
// that a text beginning "BZh1" is not taken for bzip2 data. Every program
// inflates gzip; the others (of ZIP archives, the one file inside) are
// decoded by meridox-prep alone (see
// common/byte_source.hpp) and refused with refusal_text() elsewhere.
#pragma once

#include <cstddef>
#include <string>

namespace meridox {

enum class Compression { none, gzip, xz, bzip2, zstd, zip };

// Bytes at the start of a stream that compression_of() looks at, at most.
constexpr std::size_t kMagicBytes = 10;

// The compression of data beginning with `bytes` (`size` of them, fewer than
// kMagicBytes only when the data is that short).
Compression compression_of(const unsigned char* bytes, std::size_t size);

// The compression of the open file `fd`, from its first bytes (read by pread,
// so the file's position stays where it is).
Compression file_compression(int fd);

// "gzip", "xz", "bzip2", "zstd" or "zip"; "plain" for none.
const char* compression_name(Compression compression);

// The message refusing `name`, data of `compression` that the program cannot
// decode: "NAME: xz-compressed data; PROGRAM reads plain or gzip files:
// decompress it (xz -d) or convert it with meridox-prep"; of a ZIP archive,
// "NAME: a ZIP archive; PROGRAM reads plain or gzip files: unpack it (unzip
// NAME) or convert it with meridox-prep".
std::string refusal_text(const std::string& name, Compression compression);

}  // namespace meridox
