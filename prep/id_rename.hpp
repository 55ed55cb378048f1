// meridox-prep ids: the proteins of a network, score or GAF file renamed
// through a mapping file (prep/id_map.hpp).
//
// A network keeps two names a line, each unordered pair once; a score file
// one triple a line, the largest score of each unordered pair; a GAF file
// its lines byte for byte but for column 2 (DB Object ID), its '!' lines as
// they are. A line naming a protein without a mapping, or with an
// ambiguous one, is left out (unless keep_unmapped, or keep_first for an
// ambiguous name). The counts of mapped, unmapped and ambiguous names go to
// standard error; when no name maps, the run ends with status 1 and
// nothing is written.
#pragma once

#include "prep/prep_options.hpp"

namespace meridox::prep {

void rename_ids(const PrepOptions& options);

}  // namespace meridox::prep
