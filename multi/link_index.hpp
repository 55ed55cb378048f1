// The links of every protein, and what a protein's links reach in a set of
// classes given as labels (each protein's class, or -1 for none).
#pragma once

#include <cstdint>
#include <vector>

#include "multi/candidate_links.hpp"
#include "multi/species_limit.hpp"

namespace meridox::multi {

// Links by protein: the partners of protein p are entry[at[p] .. at[p + 1]),
// ascending, each with its link's index.
struct LinkIndex {
  std::vector<int64_t> at;
  std::vector<std::pair<int32_t, int32_t>> entry;  // (partner, link)

  LinkIndex(int32_t proteins, const std::vector<Link>& links);
};

// One class a protein's links reach.
struct ClassReach {
  int32_t label = -1;
  int32_t links = 0;  // links of the protein into the class
  double sum = 0;     // their scores, summed
};

// What the links of one protein reach: the classes, in the order first met.
struct Reach {
  std::vector<ClassReach> classes;

  const ClassReach* find(int32_t label) const;
};

// The members of each class under `label`, indexed by label, each list
// ascending (empty for an id that labels no class).
std::vector<std::vector<int32_t>> members_by_label(const std::vector<int32_t>& label);

// The reach of protein p's links under `label`, with link scores `score`.
void reach_of(int32_t p, const std::vector<int32_t>& label, const LinkIndex& index,
              const std::vector<double>& score, Reach& reach);

}  // namespace meridox::multi
