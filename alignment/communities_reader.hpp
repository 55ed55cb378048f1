// Reading a communities file into a list of communities.
//
// A communities file holds one community a line: a first token (the
// community's label, ignored) and then the protein labels, separated by white
// space. Lines starting with '#' and empty lines are skipped.
#pragma once

#include <vector>

#include "network/id_list.hpp"
#include "network/protein_registry.hpp"

// Most proteins a community may hold; longer lines give no community.
constexpr std::size_t kMaxCommunitySize = 150;

// Appends to `communities` every community of the file `name`: the ids in
// `registry` of the labels on its line, in line order (labels the registry
// does not hold are skipped), when there are 1 to kMaxCommunitySize of them.
// A file that cannot be opened prints "cannnot open file NAME" and adds nothing
// (with a warning giving the reason when the file exists); a file none of
// whose names is a protein of the network is read with a warning; a name
// holding a NUL byte ends the run.
void read_clusters(const char* name, std::vector<IdList>& communities, const CNodes& registry);
