#include "alignment/communities_reader.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/example_list.hpp"
#include "common/text_input.hpp"

namespace {

// What the lines of a communities file held.
struct NameCounts {
  long lines = 0;  // community lines (neither empty nor comments)
  long names = 0;  // names after the lines' first tokens
  long known = 0;  // of those, proteins of the network
  std::vector<std::string> unknown_first;  // the first few names that are not, each once
};

// Most names a warning gives as examples.
constexpr std::size_t kExamples = 3;

// The community of one line: every label after the first token that the
// registry holds, in order. A label holding a NUL byte ends the run.
IdList community_of_line(std::string_view line, const CNodes& registry, const char* file,
                         long line_number, NameCounts& counts) {
  IdList community;
  meridox::Tokens tokens(line);
  std::string_view label;
  if (!tokens.next(label)) return community;
  while (tokens.next(label)) {
    if (label.find('\0') != std::string_view::npos) {
      meridox::fail_at(file, line_number, "protein name holding a NUL byte");
    }
    ++counts.names;
    int32_t id = registry.Search(label);
    if (id >= 0) {
      community.push_back(id);
    } else if (counts.unknown_first.size() < kExamples &&
               std::find(counts.unknown_first.begin(), counts.unknown_first.end(), label) ==
                   counts.unknown_first.end()) {
      counts.unknown_first.emplace_back(label);
    }
  }
  counts.known += static_cast<long>(community.size());
  return community;
}

// Warns when names of the file are not proteins of the network: the file was
// made for another network (a finder run on this one names only its
// proteins). One line either way; the file is used as it is.
void warn_unknown_names(const char* name, const NameCounts& counts) {
  const long unknown = counts.names - counts.known;
  if (unknown == 0) return;
  const std::string remedy =
      "; the file may be left from other networks (delete it to have it made again)";
  if (counts.known == 0) {
    meridox::warn(std::string(name) + ": none of the " + std::to_string(counts.names) +
                  " names on its " + std::to_string(counts.lines) +
                  " community lines is a protein of the network" + remedy);
    return;
  }
  meridox::warn(std::string(name) + ": " + std::to_string(unknown) + " of the " +
                std::to_string(counts.names) + " names on its " + std::to_string(counts.lines) +
                " community lines are not proteins of the network (" +
                meridox::example_list(counts.unknown_first, unknown) +
                "); they are left out" + remedy);
}

}  // namespace

void read_clusters(const char* name, std::vector<IdList>& communities, const CNodes& registry) {
  meridox::TextInput in;
  if (!in.open(name)) {
    std::printf("cannnot open file %s\n", name);
    // A file that does not exist is the usual way of having no communities;
    // one that exists but cannot be read is worth a word.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(name, ec))) {
      meridox::warn(std::string("cannot read communities file ") + name + ": " + in.error() +
                    "; the network has no communities in this run");
    }
    return;
  }
  NameCounts counts;
  std::string_view line;
  while (in.next_line(line)) {
    if (line.size() <= 1 || line.front() == '#') continue;
    ++counts.lines;
    IdList community = community_of_line(line, registry, name, in.line(), counts);
    if (!community.empty() && community.size() <= kMaxCommunitySize) {
      communities.push_back(std::move(community));
    }
  }
  warn_unknown_names(name, counts);
}
