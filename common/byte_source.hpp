// The bytes of an input file, plain or gzip-compressed.
//
// A stream is taken for gzip data when its first two bytes are the gzip magic
// (0x1f 0x8b), whatever its name; it is then inflated on the fly, member after
// member (as `gzip -c a b > c` or bgzip write them). Any other stream is
// passed through untouched: plain bytes are read straight into the caller's
// buffer, with no copy and no extra pass.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace meridox {

class Inflater;

class ByteSource {
 public:
  ByteSource();
  ~ByteSource();
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Reads from `stream` from now on; `name` names it in messages.
  void reset(std::FILE* stream, std::string name);

  // Fills `dst` with up to `size` bytes (size >= 2) of the file's text; 0 at
  // its end. A read error or damaged compressed data ends the run with
  // "NAME: ..." and status 1.
  std::size_t read(char* dst, std::size_t size);

  // The name given to reset().
  const std::string& name() const { return name_; }

  // Whether the stream turned out to be gzip data (known after the first read).
  bool compressed() const { return inflater_ != nullptr; }

 private:
  std::size_t read_raw(char* dst, std::size_t size);

  std::FILE* stream_ = nullptr;        // the file read from
  std::string name_;                   // its name, for messages
  bool started_ = false;               // the first bytes have been looked at
  std::unique_ptr<Inflater> inflater_; // set for gzip data
};

}  // namespace meridox
