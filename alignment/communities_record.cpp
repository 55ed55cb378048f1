/*
 * Ties a gathered communities file to the network it was made from by storing the size and CRC of
 * both texts. Writing fingerprints the two files; checking reads the stored values back, first
 * confirms that the communities file is still the recorded one, and only then compares the
 * network. A difference ends in a warning, and the communities file is left untouched.
 */
#include "alignment/communities_record.hpp"


#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/diagnostics.hpp"
#include "common/file_fingerprint.hpp"
#include "common/text_input.hpp"

namespace {

using meridox::FileFingerprint;

std::string describe(const FileFingerprint& d, const char* what) {
  return std::string(what) + " " + d.text() + "\n";
}

// Reads the two digests of a record; false when it is missing or damaged.
bool read_record(const std::string& name, FileFingerprint& network,
                 FileFingerprint& communities) {
  // A file that cannot be opened leaves the stream failed, so the extractions below do nothing and
  // the one test at the end covers missing and damaged records alike.
  std::ifstream in(name);
  std::string word_n, word_c;
  in >> word_n >> network.size >> std::hex >> network.crc >> std::dec >> word_c >>
      communities.size >> std::hex >> communities.crc;
  return in && word_n == "network" && word_c == "communities";
}

}  // namespace

std::string record_name(const std::string& communities) { return communities + ".source"; }

void write_communities_record(const std::string& communities, const std::string& network_input) {
  const std::string name = record_name(communities);
  std::error_code ec;
  // Removed before anything can fail, so an early return below leaves no record instead of one
  // describing an earlier gathering.
  std::filesystem::remove(name, ec);
  const auto network = meridox::fingerprint_text(network_input);
  const auto gathered = meridox::fingerprint_text(communities);
  if (!network || !gathered) return;
  const std::string text = describe(*network, "network") + describe(*gathered, "communities");
  std::FILE* out = std::fopen(name.c_str(), "w");
  bool written = out != nullptr && std::fputs(text.c_str(), out) >= 0;
  // Buffered text may reach the disk only on closing, so a full disk can first show here.
  if (out != nullptr && std::fclose(out) != 0) written = false;
  if (!written) {
    std::filesystem::remove(name, ec);
    meridox::warn("cannot write " + name + ", which tells later runs from which network " +
                  communities + " was made");
  }
}

void check_communities_record(const std::string& communities, const std::string& network_path) {
  FileFingerprint recorded_network, recorded_communities;
  if (!read_record(record_name(communities), recorded_network, recorded_communities)) return;
  const auto now = meridox::fingerprint_text(communities);
  // Once the communities file has changed, the recorded network says nothing about it.
  if (!now || !(*now == recorded_communities)) return;
  if (!meridox::is_regular_file(network_path)) return;
  const auto read_again = meridox::fingerprint_text(network_path);
  if (!read_again || *read_again == recorded_network) return;
  const FileFingerprint& network = *read_again;
  meridox::warn(communities + " was made from another network than " + network_path + " (" +
                record_name(communities) + " names a text of " +
                std::to_string(recorded_network.size) + " bytes, " +
                (recorded_network.size == network.size
                     ? "as long as this one but different"
                     : "and this one has " + std::to_string(network.size)) +
                "); it is used as it is: delete it, or run with --recompute-communities, to have "
                "the communities of this network found");
}
