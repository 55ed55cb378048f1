// Protein classes across species from scored links, decided by agreement.
//
// 1. Agreement: a link u-v (species X and Y) is supported by every third
//    species Z holding a protein z linked to both u and v (a closed triangle).
//    Its score is its weight plus `triangle_weight` times the share of the
//    K - 2 other species that support it.
// 2. Merging: links are taken by descending score (then by u, then v); the
//    classes of u and v merge when the union holds at most one protein of
//    each species and the links between the two classes cover at least
//    `class_support` of their pairs of proteins (every protein of one class
//    against every protein of the other).
// 3. Paralogs: a protein left alone joins the class its links reach most
//    (then by the class's smallest id), when that class already holds a
//    protein of its species (so it is a second copy, as a duplication makes)
//    and its links reach at least `paralog_support` of the class's proteins
//    of the other species. Every alone protein decides against the classes of
//    step 2, so the order of the decisions does not matter.
// Links scoring below `min_link` take no part in step 2. A class's score is
// the sum of the link scores between its proteins over its pairs of proteins
// of two species (a pair without a link adds 0); classes of one protein and
// classes scoring below `min_class_share` times `best_link` are dropped.
// The result depends on the links and the settings only, never on the number
// of threads.
#pragma once

#include <cstdint>
#include <vector>

#include "multi/candidate_links.hpp"

namespace meridox::multi {

struct MergeSettings {
  double triangle_weight = 1.0;  // weight of the share of supporting species
  double class_support = 0.5;    // share of linked protein pairs a merge needs
  double paralog_support = 1.0;  // share of the other species' proteins a paralog must reach
  bool paralogs = true;          // step 3 on or off
  double min_link = 0.0;         // links scoring less merge nothing
  double min_class_share = 0.6;  // classes scoring less than this share of best_link are dropped
  double best_link = 2.5;        // the highest score a link can reach (set from the link settings)
  int threads = 2;               // threads of step 1
};

struct ProteinClass {
  std::vector<int32_t> members;  // protein ids, ascending
  double score = 0;              // mean link score over the class's pairs of proteins of two species
};

// The highest score a link can reach: a reciprocal best hit that the
// alignment pairs too (when alignments are used), with every interaction
// conserved and, from three species on, every other species agreeing.
double best_link_score(const LinkSettings& links, const MergeSettings& merge, int32_t k);

// The classes of `proteins` proteins whose species are given by `species_of`
// (K species, at most 64), from `links`.
std::vector<ProteinClass> merge_classes(const std::vector<int32_t>& species_of, int32_t k,
                                        const std::vector<Link>& links,
                                        const MergeSettings& settings);

}  // namespace meridox::multi
