/*
 * Reads the manifest in two passes, so that lines may come in any order. The first pass checks the
 * form of each line, registers species from network lines and sets pair entries aside; the second,
 * once all species are known, files those entries into a table holding every pair of species. The
 * first problem found sets `error` and ends the reading without a manifest.
 */
#include "multi/manifest.hpp"

#include <filesystem>
#include <map>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"

namespace meridox::multi {

namespace {

// An empty name is refused. So is a colon, which keeps the end of the species name clear in
// SPECIES:label tokens.
bool valid_name(std::string_view name) {
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '.';
    if (!ok) return false;
  }
  return !name.empty();
}

// One entry naming a pair, before the species are known to exist.
struct PairEntry {
  std::string kind;            // "scores" or "alignment"
  std::string name1, name2;    // the species as written
  std::string file;            // resolved path
  long line = 0;               // line of the manifest
};

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::optional<Manifest> read_manifest(const std::string& path, std::string& error) {
  TextInput in;
  if (!in.open(path)) {
    error = cannot_open_text(path, in.error());
    return std::nullopt;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // Relative names are taken from the manifest's folder, not the working directory: "a.net" in
  // "data/run.txt" gives "data/a.net". A manifest path without a folder leaves the name as it is.
  auto resolve = [&](std::string_view file) {
    const std::filesystem::path p(file);
    return (p.is_absolute() || folder.empty() ? p : folder / p).string();
  };
  Manifest m;
  std::map<std::string, long> network_line;  // species -> its network line
  std::vector<PairEntry> entries;
  std::string_view line;
  while (in.next_line(line)) {
    const std::string where = path + ":" + std::to_string(in.line()) + ": ";
    // Without a '#', find gives npos and substr keeps the whole line. The cut comes before the
    // split into words, so file names cannot contain '#'.
    line = line.substr(0, line.find('#'));
    Tokens tokens(line);
    std::vector<std::string_view> words;
    for (std::string_view w; tokens.next(w);) words.push_back(w);
    if (words.empty()) continue;
    const std::string kind(words[0]);
    const std::size_t expected = kind == "network" ? 3 : 4;
    if (kind != "network" && kind != "scores" && kind != "alignment") {
      error = where + "unknown entry " + in_quotes(kind) +
              " (expected network, scores or alignment)";
      return std::nullopt;
    }
    if (words.size() != expected) {
      error = where + "expected " +
              (kind == "network" ? "network NAME FILE" : kind + " NAME1 NAME2 FILE");
      return std::nullopt;
    }
    // The last word is the file and escapes the name check: one name is checked for a network
    // line, two for the other kinds.
    for (std::size_t k = 1; k + 1 < words.size(); ++k) {
      if (!valid_name(words[k])) {
        error = where + "species name " + in_quotes(words[k]) +
                " may hold only letters, digits, '_' and '.'";
        return std::nullopt;
      }
    }
    if (kind == "network") {
      const std::string name(words[1]);
      // emplace leaves an existing entry alone, so on a repeat it->second is still the line of the
      // first network.
      const auto [it, added] = network_line.emplace(name, in.line());
      if (!added) {
        error = where + "species " + in_quotes(name) + " has a network already (line " +
                std::to_string(it->second) + ")";
        return std::nullopt;
      }
      // Both lists grow together; the shared position becomes the species' number, in manifest
      // order.
      m.species.push_back(name);
      m.networks.push_back(resolve(words[2]));
    } else {
      entries.push_back({kind, std::string(words[1]), std::string(words[2]), resolve(words[3]),
                         in.line()});
    }
  }
  const auto k = static_cast<int32_t>(m.species.size());
  if (k < 2) {
    error = path + ": " + std::to_string(k) + " species; at least two networks are needed";
    return std::nullopt;
  }
  if (k > kMaxSpecies) {
    error = path + ": " + std::to_string(k) + " species; at most " +
            std::to_string(kMaxSpecies) + " are taken";
    return std::nullopt;
  }
  std::map<std::string, int32_t> id;
  for (int32_t s = 0; s < k; ++s) id[m.species[s]] = s;
  // The table must be laid out the way pair_index counts, since entries are filed by that index.
  // Three species give 0-1, 0-2, 1-2.
  for (int32_t x = 0; x < k; ++x) {
    for (int32_t y = x + 1; y < k; ++y) m.pairs.push_back({x, y, "", "", false});
  }
  // With the kind in the key, a pair can have both scores and an alignment, but not two of either.
  std::map<std::pair<std::string, std::size_t>, long> given;  // (kind, pair) -> line
  for (const PairEntry& e : entries) {
    const std::string where = path + ":" + std::to_string(e.line) + ": ";
    for (const std::string& name : {e.name1, e.name2}) {
      if (!id.count(name)) {
        error = where + "unknown species " + in_quotes(name) + " (no network line names it)";
        return std::nullopt;
      }
    }
    const int32_t s1 = id[e.name1], s2 = id[e.name2];
    if (s1 == s2) {
      error = where + e.kind + " of species " + in_quotes(e.name1) + " with itself";
      return std::nullopt;
    }
    // Ordering the two numbers makes "A B" and "B A" the same pair, so giving both counts as a
    // repeat.
    const std::size_t at = pair_index(std::min(s1, s2), std::max(s1, s2), k);
    const auto [it, added] = given.emplace(std::make_pair(e.kind, at), e.line);
    if (!added) {
      error = where + e.kind + " of " + e.name1 + " and " + e.name2 + " given twice (line " +
              std::to_string(it->second) + ")";
      return std::nullopt;
    }
    PairFiles& p = m.pairs[at];
    if (e.kind == "scores") {
      p.scores = e.file;
    } else {
      p.alignment = e.file;
      // Remembers that the line named the species against the table's order: with A as 0 and B as
      // 1, "alignment B A FILE" is filed under x = 0, y = 1 with the flag set.
      p.alignment_swapped = s1 > s2;
    }
  }
  // Scores are required for every pair, so three species need three scores lines; a missing
  // alignment just leaves its path empty.
  for (const PairFiles& p : m.pairs) {
    if (p.scores.empty()) {
      error = path + ": no scores for the pair " + m.species[p.x] + " " + m.species[p.y];
      return std::nullopt;
    }
  }
  return m;
}

}  // namespace meridox::multi
