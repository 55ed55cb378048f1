// Test support: runs a real program in a working directory and captures what
// it prints, and makes temporary working directories with fixture files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct RunResult {
  int status = -1;     // exit status, or 128 + signal number
  std::string out;     // standard output
  std::string err;     // standard error
};

// Runs `program` with `args` in directory `dir` and waits for it.
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& dir);

// A fresh, empty directory under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes `text` to the file `name` inside the directory; returns its path.
  std::filesystem::path write(const std::string& name, const std::string& text) const;
  // The contents of the file `name` inside the directory.
  std::string read(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Full path of `program` on the PATH; empty when it is not there.
std::string find_on_path(const std::string& program);

// Contents of a file.
std::string read_file(const std::filesystem::path& path);

}  // namespace testing_support
