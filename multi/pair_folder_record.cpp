/*
 * Decides whether a pair's folder still fits its inputs by comparing text records of their
 * fingerprints. inputs_record describes the present inputs, and stale_reason sets that against the
 * record in the folder. A stale folder is to be cleared before the pair is run and the new record
 * written after it, so that a run stopped midway leaves at most communities files without a
 * record, which stale_reason refuses.
 */
#include "multi/pair_folder_record.hpp"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "alignment/working_files.hpp"
#include "common/diagnostics.hpp"
#include "common/file_fingerprint.hpp"
#include "common/staged_file.hpp"

namespace fs = std::filesystem;

namespace meridox::multi {

namespace {

// "WHAT SIZE CRC\n", or nothing when the file cannot be fingerprinted.
std::optional<std::string> record_line(const std::string& what, const std::string& path) {
  std::string error;
  const auto print = fingerprint_file(path, error);
  if (!print) return std::nullopt;
  return what + " " + print->text() + "\n";
}

// The input a record line stands for, in words: "the network of X" or "the score file".
std::string input_in_words(const std::string& line) {
  std::istringstream words(line);
  std::string kind, species;
  words >> kind >> species;
  return kind == "network" ? "the network of " + species : "the score file";
}

// Looks at a link itself, so one whose target is gone still counts as present.
bool present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

std::string inputs_record(const std::string& species_x, const std::string& network_x,
                          const std::string& species_y, const std::string& network_y,
                          const std::string& scores) {
  const auto x = record_line("network " + species_x, network_x);
  const auto y = record_line("network " + species_y, network_y);
  const auto s = record_line("scores", scores);
  // One input without a fingerprint empties the whole record, as a partial one could not vouch for
  // the folder.
  return x && y && s ? *x + *y + *s : std::string();
}

std::string stale_reason(const std::string& folder, const std::string& record) {
  const fs::path dir(folder);
  if (!present(dir / kCommunitiesFileA) && !present(dir / kCommunitiesFileB)) return "";
  std::ifstream in(dir / kInputsRecordFile, std::ios::binary);
  if (!in) {
    return folder + " holds communities files but no record of the inputs they were made from";
  }
  if (record.empty()) {
    return "an input is not a regular file, so " + folder + " cannot be checked against it";
  }
  std::istringstream now(record);
  std::string old_line, now_line;
  while (std::getline(now, now_line)) {
    // An old record that ends early counts as differing at the missing line. When only the scores
    // changed, both network lines match and the third line names the score file.
    if (!std::getline(in, old_line) || old_line != now_line) {
      return input_in_words(now_line) + " differs from the one " + folder + " was made from";
    }
  }
  return "";
}

void clear_stale_folder(const std::string& folder) {
  for (const char* name : {kCommunitiesFileA, kCommunitiesFileB, kInputsRecordFile}) {
    const fs::path path = fs::path(folder) / name;
    std::error_code ec;
    fs::remove(path, ec);
    // Removing a file that is not there sets no error, so a folder already without these files
    // passes.
    if (ec) fail("cannot remove " + path.string() + ": " + ec.message());
  }
}

void write_inputs_record(const std::string& folder, const std::string& record) {
  // With no record written, communities files in the folder make the next stale_reason refuse it.
  if (record.empty()) return;
  const std::string path = (fs::path(folder) / kInputsRecordFile).string();
  StagedFile out;
  if (!out.open(path) || !out.write(record) || !out.finish() || !out.commit()) {
    fail("cannot write " + path + ": " + out.error());
  }
}

}  // namespace meridox::multi
