#include "alignment/communities_reader.hpp"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"

namespace {

// The community of one line: every label after the first token that the
// registry holds, in order.
IdList community_of_line(std::string_view line, const CNodes& registry) {
  IdList community;
  meridox::Tokens tokens(line);
  std::string_view label;
  if (!tokens.next(label)) return community;
  while (tokens.next(label)) {
    int32_t id = registry.Search(label);
    if (id >= 0) community.push_back(id);
  }
  return community;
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
  std::string_view line;
  while (in.next_line(line)) {
    if (line.size() <= 1 || line.front() == '#') continue;
    IdList community = community_of_line(line, registry);
    if (!community.empty() && community.size() <= kMaxCommunitySize) {
      communities.push_back(std::move(community));
    }
  }
}
