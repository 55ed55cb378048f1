// Buffered reading of the project's text inputs.
//
// One reader serves every input format: whitespace-separated tokens that run
// across lines (score triples), or whole lines of any length (network,
// community, annotation and ontology files). Blocks are read straight from the
// file into one large buffer, so a multi-gigabyte score file is scanned at
// close to the speed of the disk; a gzip-compressed file is recognised by its
// first bytes and inflated on the way.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_source.hpp"

namespace meridox {

// The C locale's white space: blank, tab, newline, vertical tab, form feed, return.
constexpr bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Splits one line (or any text) into whitespace-separated tokens, left to right.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}
  // Sets `token` to the next token; false when none is left.
  bool next(std::string_view& token);

 private:
  std::string_view text_;  // text not yet split
};

class TextInput {
 public:
  TextInput() = default;
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;
  ~TextInput();

  // Opens `path` for reading; false (with error() set) when it cannot be
  // opened or is a directory.
  bool open(const std::string& path);
  // Reads from a stream opened by the caller, who keeps ownership of it;
  // `name` names it in messages.
  void attach(std::FILE* stream, std::string name = "input");
  // The name of the input in messages: its path, or the name given to attach().
  const std::string& name() const { return source_.name(); }
  // Why the last open failed (the system's reason text).
  const std::string& error() const { return error_; }

  // Next whitespace-separated token, across line breaks; false at end of input.
  // The view stays valid until the next read.
  bool next_token(std::string_view& token);

  // Next whole line, its newline included (the last line of the input may
  // have none). False at end of input. The view stays valid until the next read.
  bool next_line(std::string_view& line);

  // Line number (from 1) of the last token or of the last line.
  long line() const { return token_line_; }

 private:
  // Moves the unread bytes from `keep` on to the front and reads more; false
  // at the end of the input. A read error ends the run with a message.
  bool refill(std::size_t& keep);

  std::FILE* file_ = nullptr;      // the stream read from
  ByteSource source_;              // its text, inflated when it is gzip data
  bool owned_ = false;             // whether this object closes `file_`
  std::vector<char> buffer_;       // bytes read and not yet consumed
  std::size_t pos_ = 0;            // next unread byte in buffer_
  std::size_t end_ = 0;            // one past the last valid byte in buffer_
  bool at_eof_ = false;            // the stream has no more bytes
  long line_ = 1;                  // line number at pos_
  long token_line_ = 0;            // line number of the last token or line
  std::string error_;              // reason of the last failed open
};

// Whether `path` names a regular file (after following links): one that can
// be read a second time, unlike a pipe, a process substitution or a device.
bool is_regular_file(const std::string& path);

// Opens `path` into `in` for a survey that reads a file a second time, beside
// the reader that takes it in: true only for a regular file that opens, whose
// second reading gives the same text (a pipe or a device would not).
bool open_to_read_again(TextInput& in, const std::string& path);

// Opens `path` for reading as a text input: nullptr (with `error` set to the
// system's reason) when it cannot be opened or is a directory, which the C
// library would open and then read as an empty file.
std::FILE* open_text_file(const std::string& path, std::string& error);

}  // namespace meridox
