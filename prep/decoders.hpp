// The decoders meridox-prep adds to gzip: xz (liblzma), bzip2 (libbz2) and
// zstd (libzstd), each of concatenated streams or frames as the tools write
// them, and the file inside a ZIP archive (prep/zip_decoder.hpp), so that
// users convert a database file as downloaded, once.
#pragma once

#include <memory>
#include <string>

#include "common/byte_source.hpp"

namespace meridox::prep {

// A DecoderMaker (common/byte_source.hpp) for xz, bzip2, zstd and ZIP data.
std::unique_ptr<Decoder> make_decoder(Compression compression, const char* first, std::size_t size,
                                      const std::string& name);

}  // namespace meridox::prep
