/*
 * Loads a table from accession to readable name and answers lookups in it. Each line is trimmed,
 * split into views and copied into the map only when the caller wants its accession, so a large
 * mapping file costs little memory. Lookups try the full label first and then the label without
 * its isoform number.
 */
#include "report/display_names.hpp"

#include "common/text_input.hpp"

namespace meridox::report {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// Splits `line` at its tabs.
std::vector<std::string_view> tab_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  // Empty fields are kept, so n tabs give n + 1 fields: "x<tab><tab>y" yields "x", "" and "y".
  for (std::size_t at = line.find('\t'); at != std::string_view::npos; at = line.find('\t')) {
    fields.push_back(line.substr(0, at));
    line.remove_prefix(at + 1);
  }
  fields.push_back(line);
  return fields;
}

// The accession and the name a line gives; empty views when it gives none.
std::pair<std::string_view, std::string_view> accession_and_name(std::string_view line) {
  const std::vector<std::string_view> fields = tab_fields(line);
  if (fields.size() >= 3) {
    // Other identifier types yield two empty views, which the caller skips like a line without a
    // name.
    if (trimmed(fields[1]) != "Gene_Name") return {};
    return {trimmed(fields[0]), trimmed(fields[2])};
  }
  std::size_t end = 0;
  while (end < line.size() && !is_space(line[end])) ++end;
  return {line.substr(0, end), trimmed(line.substr(end))};
}

}  // namespace

DisplayNames read_display_names(const std::string& path,
                                const std::function<bool(std::string_view)>& wanted) {
  DisplayNames names;
  TextInput in;
  if (!in.open(path)) {
    names.error = "cannot open " + path + ": " + in.error();
    return names;
  }
  std::string_view line;
  while (in.next_line(line)) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const auto [accession, name] = accession_and_name(line);
    if (accession.empty() || name.empty() || !wanted(accession)) continue;
    // try_emplace leaves an existing entry alone, which makes the first name win.
    names.by_accession.try_emplace(std::string(accession), std::string(name));
  }
  return names;
}

std::string_view without_isoform(std::string_view label) {
  const std::size_t dash = label.rfind('-');
  // "P12345-2" becomes "P12345", while "P12345-", "-2" and "P12345-PRO" come back whole. The
  // result is a view into `label` and lives no longer than its text.
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == label.size()) return label;
  for (char c : label.substr(dash + 1)) {
    if (c < '0' || c > '9') return label;
  }
  return label.substr(0, dash);
}

std::string display_name(const DisplayNames& names, std::string_view label) {
  // The order lets a name given to one isoform win over the name of the plain accession.
  for (std::string_view key : {label, without_isoform(label)}) {
    if (auto it = names.by_accession.find(std::string(key)); it != names.by_accession.end()) {
      return it->second;
    }
  }
  return {};
}

}  // namespace meridox::report
