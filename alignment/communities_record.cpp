#include "alignment/communities_record.hpp"

#include <sys/stat.h>
#include <zlib.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"

namespace {

std::string describe(const TextDigest& d, const char* what) {
  char line[80];
  std::snprintf(line, sizeof line, "%s %" PRIu64 " %08" PRIx32 "\n", what, d.bytes, d.crc);
  return line;
}

// Reads the two digests of a record; false when it is missing or damaged.
bool read_record(const std::string& name, TextDigest& network, TextDigest& communities) {
  std::ifstream in(name);
  std::string word_n, word_c;
  in >> word_n >> network.bytes >> std::hex >> network.crc >> std::dec >> word_c >>
      communities.bytes >> std::hex >> communities.crc;
  return in && word_n == "network" && word_c == "communities";
}

}  // namespace

bool digest_text(const std::string& path, TextDigest& digest) {
  meridox::TextInput in;
  if (!in.open(path)) return false;
  digest = {};
  uLong crc = crc32_z(0L, Z_NULL, 0);
  std::string_view line;
  while (in.next_line(line)) {
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(line.data()), line.size());
    digest.bytes += line.size();
  }
  digest.crc = static_cast<uint32_t>(crc);
  return true;
}

std::string record_name(const std::string& communities) { return communities + ".source"; }

void write_communities_record(const std::string& communities, const std::string& network_input) {
  const std::string name = record_name(communities);
  std::error_code ec;
  std::filesystem::remove(name, ec);
  TextDigest network, gathered;
  if (!digest_text(network_input, network) || !digest_text(communities, gathered)) return;
  const std::string text = describe(network, "network") + describe(gathered, "communities");
  std::FILE* out = std::fopen(name.c_str(), "w");
  bool written = out != nullptr && std::fputs(text.c_str(), out) >= 0;
  if (out != nullptr && std::fclose(out) != 0) written = false;
  if (!written) {
    std::filesystem::remove(name, ec);
    meridox::warn("cannot write " + name + ", which tells later runs from which network " +
                  communities + " was made");
  }
}

void check_communities_record(const std::string& communities, const std::string& network_path) {
  TextDigest recorded_network, recorded_communities, now;
  if (!read_record(record_name(communities), recorded_network, recorded_communities)) return;
  if (!digest_text(communities, now) || !(now == recorded_communities)) return;
  struct stat info;
  if (stat(network_path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  TextDigest network;
  if (!digest_text(network_path, network) || network == recorded_network) return;
  meridox::warn(communities + " was made from another network than " + network_path + " (" +
                record_name(communities) + " names a text of " +
                std::to_string(recorded_network.bytes) + " bytes, " +
                (recorded_network.bytes == network.bytes
                     ? "as long as this one but different"
                     : "and this one has " + std::to_string(network.bytes)) +
                "); it is used as it is: delete it, or run with --recompute-communities, to have "
                "the communities of this network found");
}
