/*
 * Turns compressed file contents into plain bytes, a caller-sized piece at a time. The xz, bzip2
 * and zstd decoders share one pattern: refill the input buffer only once it is used up, hand it to
 * the library, advance by what the library took, and repeat until the destination is full or the
 * data ends. A read therefore returns fewer bytes than asked for only at the end, and 0 from then
 * on. Damaged or truncated data throws ReadError, so a short count never stands for a failure.
 */
#include "prep/decoders.hpp"

#include <bzlib.h>
#include <lzma.h>
#include <zstd.h>

#include <cstdint>
#include <vector>

#include "prep/zip_decoder.hpp"

namespace meridox::prep {

namespace {

constexpr std::size_t kCompressedBlock = std::size_t{1} << 18;  // compressed bytes read per call

[[noreturn]] void stop_reading(const std::string& message) { throw ReadError{message}; }

// What the decoders share: the compressed bytes read and not yet decoded,
// starting with the ones the caller read to tell the compression.
class BufferedDecoder : public Decoder {
 protected:
  // Copies the bytes already read, so decoding starts at the head of the file and the caller's
  // buffer need not outlive the constructor.
  BufferedDecoder(const char* first, std::size_t size, const std::string& name)
      : input_(first, first + size), name_(name) {}

  // Reads more compressed bytes when none are left; false at the end of the file.
  bool fill(const RawRead& more) {
    // Undecoded bytes must be used first: the resize and overwrite below would lose them.
    if (next_ < input_.size()) return true;
    input_.resize(kCompressedBlock);
    // Shrinks the buffer to the count actually read; a count of 0 leaves it empty, which is how
    // the end of the file shows.
    input_.resize(more(input_.data(), input_.size()));
    next_ = 0;
    return !input_.empty();
  }
  // Valid only until the next fill, which may reallocate or overwrite the buffer.
  const uint8_t* next() const { return reinterpret_cast<const uint8_t*>(input_.data()) + next_; }
  std::size_t left() const { return input_.size() - next_; }
  void consume(std::size_t n) { next_ += n; }

  std::vector<char> input_;  // compressed bytes
  std::size_t next_ = 0;     // the first not yet decoded
  std::string name_;         // the file's name, for messages
};

class XzDecoder : public BufferedDecoder {
 public:
  XzDecoder(const char* first, std::size_t size, const std::string& name)
      : BufferedDecoder(first, size, name) {
    // UINT64_MAX sets no memory limit. With LZMA_CONCATENATED the decoder runs on through
    // following streams and reports the end only after LZMA_FINISH.
    if (lzma_stream_decoder(&z_, UINT64_MAX, LZMA_CONCATENATED) != LZMA_OK) {
      stop_reading(name_ + ": cannot start decoding xz data");
    }
  }
  ~XzDecoder() override { lzma_end(&z_); }

  std::size_t read(char* dst, std::size_t size, const RawRead& more) override {
    z_.next_out = reinterpret_cast<uint8_t*>(dst);
    z_.avail_out = size;
    while (z_.avail_out > 0 && !done_) {
      const bool more_input = fill(more);
      z_.next_in = next();
      z_.avail_in = left();
      const lzma_ret rc = lzma_code(&z_, more_input ? LZMA_RUN : LZMA_FINISH);
      // The library lowers avail_in by what it took: with 1000 bytes left and avail_in at 200
      // afterwards, 800 are consumed.
      consume(left() - z_.avail_in);
      if (rc == LZMA_STREAM_END) {
        done_ = true;
      } else if (rc != LZMA_OK) {
        stop_reading(name_ + (rc == LZMA_BUF_ERROR ? ": the xz data ends early (the file is cut short)"
                                                   : ": damaged xz data"));
      }
    }
    return size - z_.avail_out;
  }

 private:
  lzma_stream z_ = LZMA_STREAM_INIT;
  bool done_ = false;
};

// Unlike the xz decoder, this one must restart the library itself for each further stream in the
// file.
class Bzip2Decoder : public BufferedDecoder {
 public:
  Bzip2Decoder(const char* first, std::size_t size, const std::string& name)
      : BufferedDecoder(first, size, name) {
    start();
  }
  ~Bzip2Decoder() override { BZ2_bzDecompressEnd(&z_); }

  std::size_t read(char* dst, std::size_t size, const RawRead& more) override {
    z_.next_out = dst;
    z_.avail_out = static_cast<unsigned>(size);
    while (z_.avail_out > 0 && !done_) {
      const bool have = fill(more);
      // The file may end only between streams. in_stream_ is set from construction, so an empty
      // input is reported as cut short.
      if (!have && !in_stream_) {
        done_ = true;
        break;
      }
      if (!in_stream_) {
        // Another stream follows the last one (as pbzip2 writes them).
        char* const out = z_.next_out;
        const unsigned out_left = z_.avail_out;
        // Frees the finished stream's state before start() clears z_, which also wipes the output
        // position; hence the two saved values.
        BZ2_bzDecompressEnd(&z_);
        start();
        z_.next_out = out;
        z_.avail_out = out_left;
      }
      z_.next_in = const_cast<char*>(reinterpret_cast<const char*>(next()));
      z_.avail_in = static_cast<unsigned>(left());
      // Without input the library may still hold output to deliver, so only a call that also
      // leaves this room unchanged means truncation.
      const unsigned room = z_.avail_out;
      const int rc = BZ2_bzDecompress(&z_);
      consume(left() - z_.avail_in);
      if (rc == BZ_STREAM_END) {
        in_stream_ = false;
      } else if (rc != BZ_OK) {
        stop_reading(name_ + ": damaged bzip2 data");
      } else if (!have && z_.avail_out == room) {
        stop_reading(name_ + ": the bzip2 data ends early (the file is cut short)");
      }
    }
    return size - z_.avail_out;
  }

 private:
  void start() {
    // Zeroed allocator fields make the library use its default allocation functions.
    z_ = bz_stream{};
    if (BZ2_bzDecompressInit(&z_, 0, 0) != BZ_OK) stop_reading(name_ + ": cannot start decoding bzip2 data");
    in_stream_ = true;
  }

  bz_stream z_{};
  bool in_stream_ = false;  // inside a stream: its end is still to come
  bool done_ = false;
};

class ZstdDecoder : public BufferedDecoder {
 public:
  ZstdDecoder(const char* first, std::size_t size, const std::string& name)
      : BufferedDecoder(first, size, name), z_(ZSTD_createDStream()) {
    if (z_ == nullptr || ZSTD_isError(ZSTD_initDStream(z_))) {
      stop_reading(name_ + ": cannot start decoding zstd data");
    }
  }
  ~ZstdDecoder() override { ZSTD_freeDStream(z_); }

  std::size_t read(char* dst, std::size_t size, const RawRead& more) override {
    ZSTD_outBuffer out{dst, size, 0};
    while (out.pos < out.size && !done_) {
      const bool have = fill(more);
      // As with bzip2, the end of the file is accepted only between frames; the same context
      // starts the next frame without being set up again.
      if (!have && !in_frame_) {
        done_ = true;
        break;
      }
      ZSTD_inBuffer in{next(), left(), 0};
      const std::size_t before = out.pos;
      const std::size_t rc = ZSTD_decompressStream(z_, &out, &in);
      consume(in.pos);
      if (ZSTD_isError(rc)) stop_reading(name_ + ": damaged zstd data (" + ZSTD_getErrorName(rc) + ")");
      // 0: a frame is complete; another may follow.
      in_frame_ = rc != 0;
      if (!have && in_frame_ && out.pos == before) {
        stop_reading(name_ + ": the zstd data ends early (the file is cut short)");
      }
    }
    return out.pos;
  }

 private:
  ZSTD_DStream* z_;
  bool in_frame_ = true;  // inside a frame: its end is still to come
  bool done_ = false;
};

}  // namespace

std::unique_ptr<Decoder> make_decoder(Compression compression, const char* first, std::size_t size,
                                      const std::string& name) {
  switch (compression) {
    case Compression::xz: return std::make_unique<XzDecoder>(first, size, name);
    case Compression::bzip2: return std::make_unique<Bzip2Decoder>(first, size, name);
    case Compression::zstd: return std::make_unique<ZstdDecoder>(first, size, name);
    case Compression::zip: return make_zip_decoder(first, size, name);
    // Neither has a decoder here, so the caller must expect a null pointer for them.
    case Compression::none:
    case Compression::gzip: break;
  }
  return nullptr;
}

}  // namespace meridox::prep
