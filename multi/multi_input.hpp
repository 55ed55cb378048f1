// The networks and pair scores of every species of a manifest, read as
// meridox reads them, with the pairwise alignments.
//
// Proteins are numbered across all species: protein i of species s is
// offset[s] + i, so species s holds the ids [offset[s], offset[s + 1]).
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "multi/manifest.hpp"
#include "network/interaction_network.hpp"
#include "search/pair_score_index.hpp"

namespace meridox::multi {

struct PairInput {
  int32_t x = 0, y = 0;                                 // the two species, x < y
  std::unique_ptr<search::PairScoreIndex> scores;       // x's proteins as rows
  std::vector<std::pair<int32_t, int32_t>> aligned;     // (protein of x, protein of y); pairs the
                                                        // file scores 0 are left out
  std::vector<std::pair<int32_t, int32_t>> aligned_all; // every pair of the alignment file
};

struct MultiInput {
  std::vector<std::string> species;                     // names, as in the manifest
  std::vector<std::unique_ptr<CGraph>> networks;        // one a species
  std::vector<int32_t> offset;                          // first id of each species, then the total
  std::vector<PairInput> pairs;                         // as Manifest::pairs

  int32_t proteins() const { return offset.back(); }
  int32_t species_count() const { return static_cast<int32_t>(species.size()); }
  // The species of a protein id.
  int32_t species_of(int32_t id) const;
  // "SPECIES:label" of a protein id.
  std::string token(int32_t id) const;
  // The interaction partners of every protein (ids, ascending; a protein is
  // not its own partner).
  std::vector<std::vector<int32_t>> neighbour_lists() const;
};

// Reads every file the manifest names. Pairs of an alignment whose score is
// 0 (meridox pairs the proteins left over with no similarity at all that way)
// are no evidence and are left out. A file that cannot be read, or an alignment naming a protein
// outside its networks, ends the program with a message.
MultiInput read_multi_input(const Manifest& manifest);

}  // namespace meridox::multi
