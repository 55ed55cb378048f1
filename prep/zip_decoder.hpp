// The one file inside a ZIP archive, as BioGRID and IntAct ship their
// downloads, read through libarchive as a stream: the archive is read from
// start to end once, so standard input and pipes serve as well as files.
//
// An archive of several files is refused once the first has been read (a
// streamed archive tells its next file only there): the user unpacks it and
// names the file meant. Folders inside the archive are passed over.
#pragma once

#include <memory>
#include <string>

#include "common/byte_source.hpp"

namespace meridox::prep {

// A decoder of the ZIP archive whose first bytes, already read, are [first,
// first + size); `name` names it in messages.
std::unique_ptr<Decoder> make_zip_decoder(const char* first, std::size_t size, const std::string& name);

}  // namespace meridox::prep
