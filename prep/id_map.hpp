// The mapping of meridox-prep ids: which name becomes which, read from a
// mapping file as downloaded.
//
// Mapping files: two names a line (FROM TO; '#' lines and blank lines
// passed over); UniProt's idmapping.dat (ACCESSION TYPE ID, tab-separated:
// the lines of one TYPE map ID to ACCESSION, or the other way with
// `reverse`); STRING's protein.aliases (STRING_ID ALIAS SOURCES,
// tab-separated, SOURCES space-separated, a '#' header: ALIAS to STRING_ID
// without its taxon prefix, or the other way; only the aliases of one
// source when one is chosen). A name given more than one different target
// is ambiguous; its first target in the file's order is kept beside the mark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "prep/label_table.hpp"
#include "prep/prep_options.hpp"

namespace meridox::prep {

class IdMap {
 public:
  // What a name maps to.
  struct Target {
    int32_t id = -1;         // the first target's id in targets(); -1: no mapping
    bool ambiguous = false;  // other targets follow it
  };

  // Adds the mapping of `from` to `to`, after those added so far.
  void add(std::string_view from, std::string_view to);
  // Adds the mappings of `later`, read from the file after this one's.
  void append(const IdMap& later);

  Target find(std::string_view name) const;
  // The names mapped, in order of first appearance, and their targets.
  const LabelTable& names() const { return from_; }
  const LabelTable& targets() const { return to_; }
  Target target_of(int32_t name) const { return targets_[static_cast<std::size_t>(name)]; }
  // Mapping lines taken.
  int64_t mappings() const { return mappings_; }
  void count_mappings(int64_t n) { mappings_ += n; }
  // Of a two-column file, the lines of three columns and of more: the shapes
  // of idmapping.dat and protein.aliases, read as two columns by mistake.
  void count_columns(std::size_t columns) {
    three_columns_ += columns == 3;
    more_columns_ += columns > 3;
  }
  int64_t three_columns() const { return three_columns_; }
  int64_t more_columns() const { return more_columns_; }

 private:
  LabelTable from_;              // the names mapped
  LabelTable to_;                // their targets
  std::vector<Target> targets_;  // the target of each name of from_
  int64_t mappings_ = 0;
  int64_t three_columns_ = 0, more_columns_ = 0;
};

// Reads the mapping file of `options` (any compression; "-" is standard
// input). A malformed line ends the run with "FILE:LINE: ...".
IdMap read_id_map(const PrepOptions& options);

}  // namespace meridox::prep
