/*
 * Turns a stream into plain bytes. The first read takes up to ten bytes, and start() picks a
 * decoder from them or none. A decoder gets those bytes as its first input and pulls the rest
 * through read_raw(); without one, the bytes are handed out and later reads go straight to the
 * stream. Errors travel as ReadError up to read_or_error(), and read() turns its message into the
 * end of the run.
 */
#include "common/byte_source.hpp"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/diagnostics.hpp"

namespace meridox {

namespace {

constexpr std::size_t kCompressedBlock = std::size_t{1} << 18;  // compressed bytes read per call

bool gzip_magic(const unsigned char* bytes, std::size_t size) {
  return size >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
}

[[noreturn]] void stop_reading(std::string message) { throw ReadError{std::move(message)}; }

// Inflates the gzip members of a stream, one after another.
class Inflater : public Decoder {
 public:
  Inflater(const char* first, std::size_t size, const std::string& name) : name_(name) {
    // Copied, because zlib keeps a pointer to its input between calls; 16 + MAX_WBITS below makes
    // it expect a gzip wrapper.
    input_.assign(first, first + size);
    z_.next_in = input_.data();
    z_.avail_in = static_cast<uInt>(size);
    if (inflateInit2(&z_, 16 + MAX_WBITS) != Z_OK) stop_reading(name_ + ": cannot start inflating");
  }
  ~Inflater() override { inflateEnd(&z_); }

  std::size_t read(char* dst, std::size_t size, const RawRead& more) override {
    z_.next_out = reinterpret_cast<Bytef*>(dst);
    z_.avail_out = static_cast<uInt>(size);
    while (z_.avail_out > 0 && !done_) {
      // Input running out between members is the normal end of the data; inside a member it means
      // the file was cut.
      if (z_.avail_in == 0 && !fill(more)) {
        if (in_member_) stop_reading(name_ + ": the gzip data ends early (the file is cut short)");
        done_ = true;
        break;
      }
      if (!in_member_) start_member(more);
      if (done_) break;
      int rc = inflate(&z_, Z_NO_FLUSH);
      if (rc == Z_STREAM_END) {
        // Input may remain after a member's end, so the loop goes on and start_member() checks
        // what follows.
        in_member_ = false;
      } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
        // Z_BUF_ERROR is let through above: it only says that no progress was possible, and the
        // loop then refills the input or stops on full output.
        stop_reading(name_ + ": damaged gzip data (" + (z_.msg != nullptr ? z_.msg : "error") + ")");
      }
    }
    return size - z_.avail_out;
  }

 private:
  bool fill(const RawRead& more) {
    // Overwrites the whole buffer, so callers must have used up the input or saved what was left.
    input_.resize(kCompressedBlock);
    std::size_t got = more(reinterpret_cast<char*>(input_.data()), input_.size());
    z_.next_in = input_.data();
    z_.avail_in = static_cast<uInt>(got);
    return got > 0;
  }

  // Between members: another member must begin here, or the data ends.
  void start_member(const RawRead& more) {
    if (z_.avail_in < 2) {
      // Keep the byte already there and read on, to see the magic whole.
      unsigned char first = z_.avail_in == 1 ? *z_.next_in : 0;
      bool had_one = z_.avail_in == 1;
      if (!fill(more)) {
        if (had_one) stop_reading(name_ + ": stray byte after the gzip data");
        done_ = true;
        return;
      }
      if (had_one) {
        // The refill overwrote the saved byte, so it goes back in front: a lone 1f followed by a
        // read of 262144 bytes leaves 262145 to inflate. The insertion may move the buffer, hence
        // the new next_in.
        input_.insert(input_.begin(), first);
        input_.resize(z_.avail_in + 1);
        z_.next_in = input_.data();
        z_.avail_in += 1;
      }
    }
    if (!gzip_magic(z_.next_in, z_.avail_in)) stop_reading(name_ + ": stray data after the gzip data");
    if (first_member_) {
      // The constructor has just initialised the state; after a member's end, zlib needs a reset
      // before it will inflate another.
      first_member_ = false;
    } else if (inflateReset(&z_) != Z_OK) {
      stop_reading(name_ + ": cannot start inflating");
    }
    in_member_ = true;
  }

  std::string name_;                 // the file's name, for messages
  std::vector<unsigned char> input_; // compressed bytes read and not yet inflated
  z_stream z_{};                     // zlib's state
  bool first_member_ = true;         // no member begun yet (the state is fresh)
  bool in_member_ = false;           // inside a member: its end is still to come
  bool done_ = false;                // the compressed data has ended
};

}  // namespace

ByteSource::ByteSource() = default;
ByteSource::~ByteSource() = default;

void ByteSource::reset(std::FILE* stream, std::string name, DecoderMaker decoders) {
  stream_ = stream;
  name_ = std::move(name);
  decoders_ = decoders;
  // Makes the next read examine the first bytes again. The previous stream is not closed here.
  started_ = false;
  head_size_ = head_given_ = 0;
  decoder_.reset();
}

std::size_t ByteSource::read_raw(char* dst, std::size_t size) {
  std::size_t got = std::fread(dst, 1, size, stream_);
  // Bytes that arrived before an error are still returned; the error is raised by a call that gets
  // none.
  if (got == 0 && std::ferror(stream_)) stop_reading("cannot read " + name_ + ": " + std::strerror(errno));
  return got;
}

std::size_t ByteSource::read(char* dst, std::size_t size) {
  std::string error;
  std::size_t got = 0;
  if (!read_or_error(dst, size, got, error)) fail(error);
  return got;
}

bool ByteSource::read_or_error(char* dst, std::size_t size, std::size_t& got, std::string& error) {
  try {
    got = read_unchecked(dst, size);
    return true;
  } catch (const ReadError& e) {
    error = e.message;
    got = 0;
    return false;
  }
}

void ByteSource::start() {
  started_ = true;
  // fread gives fewer bytes than asked only at the end of the stream.
  head_size_ = read_raw(head_, sizeof head_);
  const Compression compression = compression_of(reinterpret_cast<const unsigned char*>(head_), head_size_);
  if (compression == Compression::none) return;
  if (compression == Compression::gzip) {
    decoder_ = std::make_unique<Inflater>(head_, head_size_, name_);
  } else {
    // ZIP data comes this way too, and is refused unless the maker returns a decoder for it.
    if (decoders_ != nullptr) decoder_ = decoders_(compression, head_, head_size_, name_);
    if (decoder_ == nullptr) stop_reading(refusal_text(name_, compression));
  }
  // The decoder already holds the head, so none of it is left to hand out as plain bytes.
  head_given_ = head_size_;
}

std::size_t ByteSource::read_unchecked(char* dst, std::size_t size) {
  if (stream_ == nullptr) return 0;
  if (!started_) start();
  if (decoder_ != nullptr) {
    return decoder_->read(dst, size, [this](char* d, std::size_t n) { return read_raw(d, n); });
  }
  // The head goes out by itself, so a short count is not the end of a plain stream: with size 4, a
  // full head of ten bytes comes as 4, 4 and 2.
  if (head_given_ < head_size_) {
    const std::size_t n = std::min(size, head_size_ - head_given_);
    std::memcpy(dst, head_ + head_given_, n);
    head_given_ += n;
    return n;
  }
  return read_raw(dst, size);
}

}  // namespace meridox
