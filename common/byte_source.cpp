#include "common/byte_source.hpp"

#include <zlib.h>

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

// Why the input cannot be read on ("NAME: ..."), raised inside a read and
// turned into a message or a failure by the caller.
struct ReadError {
  std::string message;
};

[[noreturn]] void stop_reading(std::string message) { throw ReadError{std::move(message)}; }

}  // namespace

// Inflates the gzip members of a stream, one after another.
class Inflater {
 public:
  Inflater(const char* first, std::size_t size, const std::string& name) : name_(name) {
    input_.assign(first, first + size);
    z_.next_in = input_.data();
    z_.avail_in = static_cast<uInt>(size);
    if (inflateInit2(&z_, 16 + MAX_WBITS) != Z_OK) stop_reading(name_ + ": cannot start inflating");
  }
  ~Inflater() { inflateEnd(&z_); }

  // Inflates into dst until it is full or the data ends; `more` reads further
  // compressed bytes. Returns the bytes written.
  template <typename ReadMore>
  std::size_t read(char* dst, std::size_t size, ReadMore&& more) {
    z_.next_out = reinterpret_cast<Bytef*>(dst);
    z_.avail_out = static_cast<uInt>(size);
    while (z_.avail_out > 0 && !done_) {
      if (z_.avail_in == 0 && !fill(more)) {
        if (in_member_) stop_reading(name_ + ": the gzip data ends early (the file is cut short)");
        done_ = true;
        break;
      }
      if (!in_member_) start_member(more);
      if (done_) break;
      int rc = inflate(&z_, Z_NO_FLUSH);
      if (rc == Z_STREAM_END) {
        in_member_ = false;
      } else if (rc != Z_OK && rc != Z_BUF_ERROR) {
        stop_reading(name_ + ": damaged gzip data (" + (z_.msg != nullptr ? z_.msg : "error") + ")");
      }
    }
    return size - z_.avail_out;
  }

 private:
  template <typename ReadMore>
  bool fill(ReadMore&& more) {
    input_.resize(kCompressedBlock);
    std::size_t got = more(reinterpret_cast<char*>(input_.data()), input_.size());
    z_.next_in = input_.data();
    z_.avail_in = static_cast<uInt>(got);
    return got > 0;
  }

  // Between members: another member must begin here, or the data ends.
  template <typename ReadMore>
  void start_member(ReadMore&& more) {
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
        input_.insert(input_.begin(), first);
        input_.resize(z_.avail_in + 1);
        z_.next_in = input_.data();
        z_.avail_in += 1;
      }
    }
    if (!gzip_magic(z_.next_in, z_.avail_in)) stop_reading(name_ + ": stray data after the gzip data");
    if (first_member_) {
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

ByteSource::ByteSource() = default;
ByteSource::~ByteSource() = default;

void ByteSource::reset(std::FILE* stream, std::string name) {
  stream_ = stream;
  name_ = std::move(name);
  started_ = false;
  inflater_.reset();
}

std::size_t ByteSource::read_raw(char* dst, std::size_t size) {
  std::size_t got = std::fread(dst, 1, size, stream_);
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

std::size_t ByteSource::read_unchecked(char* dst, std::size_t size) {
  if (stream_ == nullptr) return 0;
  if (!started_) {
    started_ = true;
    std::size_t got = read_raw(dst, size);
    if (!gzip_magic(reinterpret_cast<const unsigned char*>(dst), got)) return got;
    inflater_ = std::make_unique<Inflater>(dst, got, name_);
  }
  if (inflater_ == nullptr) return read_raw(dst, size);
  return inflater_->read(dst, size, [this](char* d, std::size_t n) { return read_raw(d, n); });
}

}  // namespace meridox
