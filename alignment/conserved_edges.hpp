// The interactions that an alignment of two networks conserves.
#pragma once

#include "common/result_file.hpp"
#include "network/id_list.hpp"
#include "network/interaction_network.hpp"
#include "network/protein_registry.hpp"

// Two networks and a list of pairs aligning them: pair k is side_a[k] of
// network a and side_b[k] of network b; names_a and names_b are the two
// networks' registries.
struct AlignedNetworks {
  const CGraph& a;
  const CGraph& b;
  const CNodes& names_a;
  const CNodes& names_b;
  const IdList& side_a;
  const IdList& side_b;
};

// One line "A_i_B_i\tA_j_B_j\n" (labels joined by '_') for every two pairs j < i whose A proteins
// interact in a and whose B proteins interact in b; lines ordered by i, then j.
void write_conserved_edges(ResultFile& out, const AlignedNetworks& aligned);

