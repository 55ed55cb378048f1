#include "prep/zip_decoder.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <vector>

namespace meridox::prep {

namespace {

constexpr std::size_t kCompressedBlock = std::size_t{1} << 18;  // archive bytes read per call

class ZipDecoder : public Decoder {
 public:
  ZipDecoder(const char* first, std::size_t size, const std::string& name)
      : head_(first, first + size), name_(name), archive_(archive_read_new()) {
    if (archive_ == nullptr || archive_read_support_format_zip(archive_) != ARCHIVE_OK) {
      throw ReadError{name_ + ": cannot start reading the ZIP archive"};
    }
  }
  ~ZipDecoder() override { archive_read_free(archive_); }
  ZipDecoder(const ZipDecoder&) = delete;
  ZipDecoder& operator=(const ZipDecoder&) = delete;

  std::size_t read(char* dst, std::size_t size, const RawRead& more) override {
    more_ = &more;
    if (!opened_) open();
    std::size_t got = 0;
    while (got < size && !done_) {
      const la_ssize_t n = archive_read_data(archive_, dst + got, size - got);
      if (n < 0) fail_reading();
      if (n == 0) {
        end_of_member();
      } else {
        got += static_cast<std::size_t>(n);
      }
    }
    return got;
  }

 private:
  // libarchive's read callback: the bytes read to tell the format, then the rest.
  static la_ssize_t next_bytes(struct archive*, void* self, const void** buffer) {
    auto* d = static_cast<ZipDecoder*>(self);
    *buffer = nullptr;
    if (!d->head_given_) {
      d->head_given_ = true;
      *buffer = d->head_.data();
      return static_cast<la_ssize_t>(d->head_.size());
    }
    d->input_.resize(kCompressedBlock);
    try {
      const std::size_t n = (*d->more_)(d->input_.data(), d->input_.size());
      *buffer = d->input_.data();
      return static_cast<la_ssize_t>(n);
    } catch (const ReadError& e) {
      // An exception may not pass through libarchive: kept until it returns.
      d->read_error_ = e.message;
      return -1;
    }
  }

  [[noreturn]] void fail_reading() {
    if (!read_error_.empty()) throw ReadError{read_error_};
    const char* why = archive_error_string(archive_);
    throw ReadError{name_ + ": damaged or cut ZIP archive (" + (why != nullptr ? why : "no reason given") + ")"};
  }

  // Moves on to the next entry that is a file; false at the end of the archive.
  bool next_file() {
    for (;;) {
      struct archive_entry* entry = nullptr;
      const int rc = archive_read_next_header(archive_, &entry);
      if (rc == ARCHIVE_EOF) return false;
      if (rc < ARCHIVE_WARN) fail_reading();
      if (archive_entry_filetype(entry) == AE_IFDIR) continue;
      const char* path = archive_entry_pathname(entry);
      member_ = path != nullptr ? path : "";
      return true;
    }
  }

  void open() {
    opened_ = true;
    if (archive_read_open(archive_, this, nullptr, next_bytes, nullptr) != ARCHIVE_OK) fail_reading();
    if (!next_file()) throw ReadError{name_ + ": a ZIP archive holding no file"};
  }

  void end_of_member() {
    const std::string first = member_;
    if (next_file()) {
      throw ReadError{name_ + ": a ZIP archive of several files (" + first + ", then " + member_ +
                      "); meridox-prep reads an archive of one file: unpack it (unzip " + name_ +
                      ") and name the file to convert"};
    }
    done_ = true;
  }

  std::vector<char> head_;            // the bytes read to tell the format
  bool head_given_ = false;           // handed to libarchive
  std::vector<char> input_;           // the archive's bytes last read
  std::string name_;                  // the archive's name, for messages
  struct archive* archive_;           // libarchive's reader
  const RawRead* more_ = nullptr;     // reads further bytes, during read()
  std::string read_error_;            // a read error met inside libarchive
  std::string member_;                // the path of the file read inside the archive
  bool opened_ = false;               // the first file's header has been read
  bool done_ = false;                 // the file has been read to its end
};

}  // namespace

std::unique_ptr<Decoder> make_zip_decoder(const char* first, std::size_t size, const std::string& name) {
  return std::make_unique<ZipDecoder>(first, size, name);
}

}  // namespace meridox::prep
