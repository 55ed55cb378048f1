// Names a person reads, for proteins named by accession: meridox-eval's
// --labels file. Two forms, told apart line by line:
//   - accession, white space, display name (the rest of the line);
//   - UniProt's idmapping form, three tab-separated fields: accession,
//     identifier type, identifier; only the type "Gene_Name" is taken.
// Blank lines and lines starting with '#' are skipped; the first name given
// to an accession is its name. A protein whose label has no name, but whose
// label less an isoform suffix "-N" has one, takes that name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace meridox::report {

struct DisplayNames {
  std::unordered_map<std::string, std::string> by_accession;
  std::string error;  // empty on success; else "file: what is wrong"
};

// Reads `path`, keeping only the accessions for which `wanted` holds (a
// whole-proteome mapping file is much larger than a network).
DisplayNames read_display_names(const std::string& path,
                                const std::function<bool(std::string_view)>& wanted);

// `label` less an isoform suffix "-N" (N digits), or `label` when it has none.
std::string_view without_isoform(std::string_view label);

// The display name of the protein labelled `label`; empty when it has none.
std::string display_name(const DisplayNames& names, std::string_view label);

}  // namespace meridox::report
