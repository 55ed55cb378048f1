#include "common/staged_file.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

std::vector<std::string> names_in(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Leaves one staged file renamed into place, one finished and waiting to
// replace old.txt, and one still open in `dir`, then raises `signal_number`.
void stop_while_writing(const std::string& dir, int signal_number) {
  meridox::StagedFile done, waiting, open;
  if (!done.open(dir + "/done.txt") || !done.write("x\n") || !done.finish() || !done.commit() ||
      !waiting.open(dir + "/old.txt") || !waiting.write("new\n") || !waiting.finish() ||
      !open.open(dir + "/open.txt") || !open.write("y\n"))
    _exit(2);
  raise(signal_number);
  _exit(3);
}

}  // namespace

// A process stopped while it writes leaves no temporary file: neither the
// one being written nor one finished and waiting for its rename. A file
// already renamed into place, and an earlier result, stay.
TEST(StagedFileDeathTest, SignalRemovesTheTemporaryFiles) {
  for (int signal_number : {SIGINT, SIGTERM}) {
    testing_support::TempDir dir;
    dir.write("old.txt", "earlier\n");
    EXPECT_EXIT(stop_while_writing(dir.path().string(), signal_number),
                testing::KilledBySignal(signal_number), "");
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"done.txt", "old.txt"}));
    EXPECT_EQ(dir.read("old.txt"), "earlier\n");
  }
}
