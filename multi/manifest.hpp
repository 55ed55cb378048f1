// The manifest of meridox-multi: the species, their networks and the files of
// every pair of them.
//
// One entry a line; '#' starts a comment; blank lines are skipped:
//   network NAME FILE               the network of species NAME
//   scores NAME1 NAME2 FILE         the sequence scores of the pair (self-scores
//                                   of both species included)
//   alignment NAME1 NAME2 FILE      a pairwise alignment of the pair already
//                                   computed (meridox's pairs: NAME1's protein first)
// Relative paths are taken from the manifest's folder. Names hold letters,
// digits, '_' and '.'. Every two species need their scores; an alignment is
// optional. Entries may come in any order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "multi/species_limit.hpp"

namespace meridox::multi {

// The files of one pair of species, x before y in the manifest's order.
struct PairFiles {
  int32_t x = 0, y = 0;          // the two species
  std::string scores;            // their score file
  std::string alignment;         // their alignment; empty when it is to be computed
  bool alignment_swapped = false;  // the alignment file names y's protein first
};

struct Manifest {
  std::vector<std::string> species;   // names, in the order of their network lines
  std::vector<std::string> networks;  // the network file of each species
  std::vector<PairFiles> pairs;       // every two species: (0,1), (0,2), ..., (1,2), ...
};

// Reads the manifest at `path`; nothing, with `error` set ("FILE:LINE: ..."
// or "FILE: ..."), when it cannot be read or is not complete and consistent.
std::optional<Manifest> read_manifest(const std::string& path, std::string& error);

// The index of the pair (x, y), x < y, among Manifest::pairs of k species.
inline std::size_t pair_index(int32_t x, int32_t y, int32_t k) {
  return static_cast<std::size_t>(x) * (2 * k - x - 1) / 2 + (y - x - 1);
}

}  // namespace meridox::multi
