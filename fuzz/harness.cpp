#include "fuzz/harness.hpp"

#include <unistd.h>

#include "common/compression.hpp"
#include "common/diagnostics.hpp"
#include "common/text_input.hpp"

namespace fuzz {

void throw_on_failure() {
  meridox::set_failure_handler([](int) { throw Rejected{}; });
}

namespace {

// The folder of the scratch files: shared memory where there is one, so that
// the many small writes never reach a disk.
std::string scratch_folder() {
  return access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

void remove_scratch_file();

// This process's scratch file, removed when the process ends normally.
const std::string& scratch_path() {
  static const std::string path = scratch_folder() + "/meridox-fuzz-" + std::to_string(getpid());
  // Registered once the path is made, so that it runs before the path goes away.
  static const bool removed_at_exit = (std::atexit(remove_scratch_file), true);
  (void)removed_at_exit;
  return path;
}

void remove_scratch_file() { std::remove(scratch_path().c_str()); }

}  // namespace

const std::string& scratch_file(const uint8_t* data, std::size_t size) {
  const std::string& path = scratch_path();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
    broken("cannot write the scratch file " + path);
  }
  return path;
}

std::FILE* stream_of(const uint8_t* data, std::size_t size) {
  // An unnamed file in the scratch folder, gone once closed.
  const std::string path = scratch_path() + ".stream";
  std::FILE* f = std::fopen(path.c_str(), "w+b");
  if (f != nullptr) std::remove(path.c_str());
  if (f == nullptr || std::fwrite(data, 1, size, f) != size) broken("cannot write a stream");
  std::rewind(f);
  return f;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    end = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
  return lines;
}

std::vector<std::string_view> tokens_of(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && meridox::is_space(text[i])) ++i;
    std::size_t j = i;
    while (j < text.size() && !meridox::is_space(text[j])) ++j;
    if (j > i) tokens.push_back(text.substr(i, j - i));
    i = j;
  }
  return tokens;
}

void broken(const std::string& what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

bool plain_input(const uint8_t* data, std::size_t size) {
  static const bool ready = (throw_on_failure(), true);
  (void)ready;
  return meridox::compression_of(data, size) == meridox::Compression::none;
}

}  // namespace fuzz
