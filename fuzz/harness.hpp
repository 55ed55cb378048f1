// Support shared by the fuzz targets: inputs as files or streams, malformed
// inputs as exceptions instead of the end of the process, and invariant checks
// that stop the fuzzer with a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Thrown where a reader would end the process on a malformed input.
struct Rejected {};

// Makes every failure of a reader throw Rejected; call once per process.
void throw_on_failure();

// Writes the input to this process's scratch file and returns its path.
const std::string& scratch_file(const uint8_t* data, std::size_t size);

// A stream over the input, read from the start.
std::FILE* stream_of(const uint8_t* data, std::size_t size);

// The input's lines (split after each '\n', the '\n' kept), as the readers
// see them, and the tokens of a line (split at the C locale's white space).
std::vector<std::string_view> lines_of(std::string_view text);
std::vector<std::string_view> tokens_of(std::string_view text);

// What every target does first: false for an input the targets leave out,
// one that begins with the magic number of a compression
// (common/compression.hpp): every reader takes it for compressed data
// (gzip inflated, a damaged stream refused; the others refused by name),
// which the targets' models of the plain text do not cover, and the
// compressed reading has tests of its own. On the first call, makes
// failures throw.
bool plain_input(const uint8_t* data, std::size_t size);

// Stops the fuzzer when an invariant does not hold.
[[noreturn]] void broken(const std::string& what);
inline void check(bool holds, const std::string& what) {
  if (!holds) broken(what);
}

}  // namespace fuzz
