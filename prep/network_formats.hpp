// The columns of the interaction formats meridox-prep reads, line by line.
//
// BioGRID TAB3: 37 tab-separated columns under a "#BioGRID Interaction ID"
// header; "-" marks an empty value. PSI-MI TAB 2.5 (15 columns), 2.6 (36) and
// 2.7 (42), tab-separated, "#" header; values are db:value(description)
// entries separated by '|'. STRING protein.links: space-separated, a header
// starting with "protein1"; 3 (plain), 10 (detailed) or 16 (full) columns, the
// combined score last; ids are TAXON.PROTEIN.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prep/prep_options.hpp"

namespace meridox::prep {

enum class Verdict {
  interaction,  // a and b are set
  header,       // a header line
  filtered,     // left out by --taxon, --physical or --min-score
  no_id,        // an interactor lacks the chosen identifier
  malformed     // `error` says why
};

struct LineResult {
  Verdict verdict = Verdict::malformed;
  std::string_view a, b;  // the two interactors' identifiers
  std::string error;      // for a malformed line
};

// Reads one line (without its line end) of the format of `options`.
// `fields` is scratch space.
LineResult read_interaction(std::string_view line, const PrepOptions& options,
                            std::vector<std::string_view>& fields);

// The value of the first entry of a PSI-MI TAB column whose database is `db`
// ("uniprotkb:P12345|intact:EBI-1" gives "P12345" for "uniprotkb"), without
// its "(description)" and quotes; empty when there is none.
std::string_view mitab_value(std::string_view column, std::string_view db);

// Whether a PSI-MI TAB interaction types column names a physical interaction.
bool mitab_physical(std::string_view types);

}  // namespace meridox::prep
