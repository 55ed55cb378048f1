#include "driver/input_checks.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"

namespace {

// Whether the regular file `path` begins like a ZIP archive: a local file
// header or the end record of an empty archive.
bool is_zip_archive(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  unsigned char magic[4] = {};
  const ssize_t got = pread(fd, magic, sizeof magic, 0);
  close(fd);
  return got == 4 && magic[0] == 'P' && magic[1] == 'K' &&
         ((magic[2] == 3 && magic[3] == 4) || (magic[2] == 5 && magic[3] == 6));
}

void check_readable(const std::string& path, const std::string& hint = "") {
  std::string error;
  std::FILE* f = meridox::open_text_file(path, error);
  if (f == nullptr) meridox::fail_to_open(path, error + hint);
  std::fclose(f);
  if (is_zip_archive(path)) {
    meridox::fail(path +
                  ": a ZIP archive; meridox reads plain or gzip files: unpack it (unzip " +
                  path + ") and name the file it holds");
  }
}

// Why the function mode reads a default ontology: the fourth file argument
// chose that mode, perhaps unmeant (a shell pattern that matched a file more).
std::string fourth_file_hint(const RunOptions& options) {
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
