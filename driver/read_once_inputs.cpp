/*
 * Feeds inputs to readers that need them twice, either from a named file or from memory.
 * read_bytes streams blocks to a callback for both uses and ends the run if the input fails. An
 * InputCopy stands for at most one file, its name and signal slot set by make and cleared by
 * remove. read_ontology gives the parser a regular file's path twice, and otherwise replays the
 * buffered bytes.
 */
#include "driver/read_once_inputs.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/removal_on_signal.hpp"
#include "common/text_input.hpp"
#include "ontology/ontology_rw.hpp"

namespace {

std::string reason() { return std::strerror(errno); }

// Hands every byte of the file `path` to `take`, a block at a time; ends the
// run when it cannot be read.
template <typename Take>
void read_bytes(const std::string& path, Take take) {
  std::string error;
  std::FILE* in = meridox::open_text_file(path, error);
  if (in == nullptr) meridox::fail_to_open(path, error);
  std::vector<char> buffer(1 << 16);
  std::size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) take(buffer.data(), got);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) meridox::fail("cannot read " + path + ": " + reason());
}

}  // namespace

void InputCopy::make(const std::string& path, const std::string& name) {
  remove();
  name_ = name;
  // Registering before the file is created means a signal during a long copy still finds the name
  // to remove.
  signal_slot_ = meridox::remove_on_signal(name_);
  std::FILE* out = std::fopen(name_.c_str(), "wb");
  if (out == nullptr) meridox::fail("cannot write " + name_ + ": " + reason());
  bool written = true;
  read_bytes(path, [&](const char* bytes, std::size_t size) {
    // After one short write the rest of the input is still read, but nothing more is written.
    written = written && std::fwrite(bytes, 1, size, out) == size;
  });
  // fclose flushes the last buffered bytes, so a full disk may show only here.
  if (std::fclose(out) != 0 || !written) meridox::fail("cannot write " + name_ + ": " + reason());
}

void InputCopy::remove() {
  // The empty name makes repeated calls, and the destructor after an explicit call, do nothing.
  if (name_.empty()) return;
  unlink(name_.c_str());
  meridox::keep_on_signal(signal_slot_);
  signal_slot_ = -1;
  name_.clear();
}

void read_ontology(COntology_RW& ontology, const std::string& path) {
  if (meridox::is_regular_file(path)) {
    ontology.read_go_ids(path.c_str());
    ontology.read_relations(path.c_str());
    return;
  }
  std::string bytes;
  read_bytes(path, [&](const char* block, std::size_t size) { bytes.append(block, size); });
  // Each reading gets a fresh stream, so relations start again at the first byte.
  for (int reading = 0; reading < 2; ++reading) {
    // fmemopen refuses a buffer of no bytes: an empty ontology reads as /dev/null.
    std::FILE* stream = bytes.empty() ? std::fopen("/dev/null", "r")
                                      : fmemopen(bytes.data(), bytes.size(), "r");
    if (stream == nullptr) meridox::fail("cannot read " + path + ": " + reason());
    {
      meridox::TextInput in;
      in.attach(stream, path);
      if (reading == 0) {
        ontology.read_go_ids(in, path);
      } else {
        ontology.read_relations(in, path);
      }
    }
    std::fclose(stream);
  }
}
