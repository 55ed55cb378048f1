/*
 * Opens and closes each input the run will read, so that an unreadable one ends the run early.
 * check_inputs_readable goes through the paths in a fixed order and check_readable stops at the
 * first that fails, so one run reports one bad file. The two hint functions only lengthen the
 * message for default files of the function mode.
 */
#include "driver/input_checks.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "common/compression.hpp"
#include "common/diagnostics.hpp"
#include "common/text_input.hpp"

namespace {

// Whether the regular file `path` is a ZIP archive (by its magic bytes).
bool is_zip_archive(const std::string& path) {
  if (!meridox::is_regular_file(path)) return false;
  // A failed open answers false, because check_readable has already opened the same path before it
  // asks.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool zip = meridox::file_compression(fd) == meridox::Compression::zip;
  close(fd);
  return zip;
}

// The hint follows the error text directly, so it must bring its own leading space or semicolon.
void check_readable(const std::string& path, const std::string& hint = "") {
  std::string error;
  std::FILE* f = meridox::open_text_file(path, error);
  if (f == nullptr) meridox::fail_to_open(path, error + hint);
  std::fclose(f);
  if (is_zip_archive(path)) {
    meridox::fail(meridox::refusal_text(path, meridox::Compression::zip));
  }
}

// Why the function mode reads a default ontology: the fourth file argument
// chose that mode, perhaps unmeant (a shell pattern that matched a file more).
std::string fourth_file_hint(const RunOptions& options) {
  // Reads files[3], so it may be called only when a fourth file was given.
  return "; the fourth file argument (" + options.files[3] +
         ") chose the function mode: without it, or if a shell pattern such as *.txt put it "
         "there, meridox aligns by sequence alone";
}

}  // namespace

std::string function_default_hint(bool named, const char* what, const char* option) {
  if (named) return "";
  return std::string(" (the function mode's default ") + what + ", looked for in the working " +
         "folder; " + option + " FILE names another)";
}

void check_inputs_readable(const RunOptions& options, bool ontology_named,
                           bool associations_named) {
  for (std::size_t k = 0; k < 3; ++k) check_readable(options.files[k]);
  if (options.function_mode()) {
    check_readable(options.files[3]);
    check_readable(options.ontology_path(),
                   function_default_hint(ontology_named, "ontology file", "--ontology") +
                       (ontology_named ? "" : fourth_file_hint(options)));
    check_readable(options.associations_path(),
                   function_default_hint(associations_named, "association file",
                                         "--associations"));
  }
}
