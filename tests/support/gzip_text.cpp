/*
 * Compresses a text in a single deflate call and throws when zlib reports a failure.
 */
#include "support/gzip_text.hpp"

#include <zlib.h>

#include <stdexcept>

namespace testing_support {

std::string gzip(std::string_view text) {
  z_stream z{};
  // Adding 16 to the window bits selects a gzip header and trailer instead of zlib's own.
  if (deflateInit2(&z, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2 failed");
  }
  // deflateBound allows for the worst case, so one Z_FINISH call can end the stream.
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) throw std::runtime_error("deflate failed");
  return out;
}

}  // namespace testing_support
