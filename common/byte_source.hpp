// The bytes of an input file, plain or compressed.
//
// The compression of a stream is told by its first bytes, whatever its name
// (common/compression.hpp). gzip data is inflated on the fly, member after
// member (as `gzip -c a b > c` or bgzip write them). xz, bzip2 and zstd data
// is decoded by a decoder that the program supplies (meridox-prep does); a
// program that supplies none refuses it with refusal_text(). A plain stream
// is passed through untouched: after its first few bytes, plain bytes are
// read straight into the caller's buffer, with no copy and no extra pass.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/compression.hpp"

namespace meridox {

// Why an input cannot be read on ("NAME: ..."): thrown inside a read, by the
// raw read or a decoder, and turned into a message or a failure by
// ByteSource's callers.
struct ReadError {
  std::string message;
};

// Decodes one compressed stream.
class Decoder {
 public:
  // Reads further compressed bytes into dst (up to size); 0 at the end of the file.
  using RawRead = std::function<std::size_t(char* dst, std::size_t size)>;
  virtual ~Decoder() = default;
  // Decodes into dst until it is full or the data ends; returns the bytes
  // written, 0 at the end. Damaged or cut data throws ReadError.
  virtual std::size_t read(char* dst, std::size_t size, const RawRead& more) = 0;
};

// Makes the decoder of data of `compression` (xz, bzip2 or zstd) whose first
// compressed bytes, already read, are [first, first + size); nullptr when the
// program does not decode that compression. `name` names the file in messages.
using DecoderMaker = std::unique_ptr<Decoder> (*)(Compression compression, const char* first,
                                                  std::size_t size, const std::string& name);

class ByteSource {
 public:
  ByteSource();
  ~ByteSource();
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Reads from `stream` from now on; `name` names it in messages. Data
  // neither plain nor gzip goes to `decoders` (none: refused).
  void reset(std::FILE* stream, std::string name, DecoderMaker decoders = nullptr);

  // Fills `dst` with up to `size` bytes (size >= 2) of the file's text; 0 at
  // its end. A read error or damaged compressed data ends the run with
  // "NAME: ..." and status 1.
  std::size_t read(char* dst, std::size_t size);
  // The same, but a read error or damaged data gives false and the message
  // (without the program's name) in `error` instead of ending the run, for
  // reading on a thread other than the one that reports.
  bool read_or_error(char* dst, std::size_t size, std::size_t& got, std::string& error);

  // The name given to reset().
  const std::string& name() const { return name_; }

  // Whether the stream turned out to be compressed (known after the first read).
  bool compressed() const { return decoder_ != nullptr; }

 private:
  std::size_t read_raw(char* dst, std::size_t size);
  std::size_t read_unchecked(char* dst, std::size_t size);
  // Reads the first bytes and picks the decoder they call for.
  void start();

  std::FILE* stream_ = nullptr;        // the file read from
  std::string name_;                   // its name, for messages
  DecoderMaker decoders_ = nullptr;    // decoders beyond gzip
  bool started_ = false;               // the first bytes have been looked at
  char head_[kMagicBytes] = {};        // the first bytes of a plain stream ...
  std::size_t head_size_ = 0;          // ... how many were read
  std::size_t head_given_ = 0;         // ... and handed out
  std::unique_ptr<Decoder> decoder_;   // set for compressed data
};

}  // namespace meridox
