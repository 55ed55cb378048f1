// The communities reader: one community per line that is neither empty nor a
// comment, made of the known names after the line's first token, kept when it
// holds 1 to 150 of them; names holding a NUL are refused.
#include "alignment/communities_reader.hpp"
#include "fuzz/harness.hpp"

namespace {

// Proteins P0 .. P199 and the names "x" and ".y".
const CNodes& registry() {
  static CNodes nodes;
  if (nodes.GetNumNodes() == 0) {
    for (int k = 0; k < 200; ++k) nodes.Add("P" + std::to_string(k));
    nodes.Add("x");
    nodes.Add(".y");
  }
  return nodes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!fuzz::plain_input(data, size)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  bool malformed = false;
  std::vector<IdList> expected;
  for (std::string_view line : fuzz::lines_of(text)) {
    if (line.size() <= 1 || line.front() == '#') continue;
    std::vector<std::string_view> tokens = fuzz::tokens_of(line);
    IdList community;
    for (std::size_t k = 1; k < tokens.size(); ++k) {
      if (tokens[k].find('\0') != std::string_view::npos) malformed = true;
      const int32_t id = registry().Search(tokens[k]);
      if (id >= 0) community.push_back(id);
    }
    if (!community.empty() && community.size() <= kMaxCommunitySize) expected.push_back(community);
  }

  std::vector<IdList> communities;
  bool rejected = false;
  try {
    read_clusters(fuzz::scratch_file(data, size).c_str(), communities, registry());
  } catch (const fuzz::Rejected&) {
    rejected = true;
  }
  fuzz::check(rejected == malformed, rejected ? "a well-formed communities file was refused"
                                              : "a name holding a NUL was read");
  if (!rejected) fuzz::check(communities == expected, "communities differ from the lines");
  return 0;
}
