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
//    against every protein of the other). Links scoring below `min_link`
//    merge nothing.
// 3. Consensus: up to `consensus_rounds` rounds in which every protein is
//    weighed against all the classes its links reach (class_consensus.hpp),
//    with `member_support` times the highest link score as the floor of a
//    member's mean support.
// 4. Weak classes: classes scoring below `min_class_share` times the highest
//    score a link can reach are dropped.
// 5. Anchors (when `anchor_weight` > 0): every link gains `anchor_weight`
//    times its share of conserved interactions through the classes of steps
//    2-4 (a neighbour of u and a neighbour of v in one class; two such pairs
//    give the full weight), and steps 2-4 run again from the start on these
//    scores.
// 6. Ambiguity (when `ambiguity` > 0): members whose strongest rival
//    reaches `ambiguity` times their support in their class leave it
//    (RivalRule, class_consensus.hpp: proteins in no class that are tied to
//    the class themselves, its group's further copies, are no rivals),
//    unless the pairwise alignments pair them with the class in more species
//    than elsewhere, or their links into the class conserve more
//    interactions through the classes than their links elsewhere.
// 7. Lone proteins: proteins in no class (but not those that left one in
//    step 6) join the class their links reach most when it lacks their
//    species, their links reach `class_support` of its proteins, their mean
//    support reaches the floor of step 3, and no rival comes within
//    `ambiguity`.
// 8. Paralogs (when `paralogs`): then, the same for classes that hold their
//    species (a second copy, as a duplication after the species split makes)
//    when their links reach `paralog_support` of the class's proteins of
//    other species (and the mean support, the floor of step 3).
// 9. Evidence (from three species on): a class none of whose links is agreed
//    by a third species or conserves an interaction (around the link, or
//    through the classes) rests on the sequence alone and is dropped.
// A class's score is the mean link score over its pairs of proteins of two
// species (a pair without a link adds 0). The result depends on the links
// and the settings only, never on the number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "multi/candidate_links.hpp"
#include "multi/species_limit.hpp"

namespace meridox::multi {

// Interactions conserved through classes that give a link the full anchor weight.
constexpr double kAnchorsForFullWeight = 2.0;

struct MergeSettings {
  double triangle_weight = 1.0;  // weight of the share of supporting species
  double class_support = 0.5;    // share of linked protein pairs a merge needs
  double paralog_support = 0.25; // share of the other species' proteins a paralog must reach
  bool paralogs = true;          // step 8 on or off
  double min_link = 0.0;         // links scoring less merge nothing
  double min_class_share = 0.15; // classes scoring less than this share of best_link are dropped
  double best_link = 3.25;       // the highest score a link can reach before anchors
                                 // (set from the link settings)
  int threads = 2;               // threads of steps 1 and 5
  int consensus_rounds = 5;      // rounds of re-deciding each protein's class
  double member_support = 0.2;   // share of best_link a member's mean support must reach
  double anchor_weight = 3.0;    // weight of a link's interactions conserved through classes
  double ambiguity = 0.5;        // a member leaves when another choice reaches this share (0: off)
};

struct ProteinClass {
  std::vector<int32_t> members;  // protein ids, ascending
  double score = 0;              // mean link score over the class's pairs of proteins of two species
};

// The highest score a link can reach: a reciprocal best hit that the
// alignment pairs too (when alignments are used), with every interaction
// conserved and, from three species on, every other species agreeing.
double best_link_score(const LinkSettings& links, const MergeSettings& merge, int32_t k);

// Called after each consensus round with the rounds made and the most there
// can be (rounds a merging skips once nothing moves count as made).
using RoundSink = std::function<void(int made, int most)>;

// The classes of `proteins` proteins whose species are given by `species_of`
// (K species, at most kMaxSpecies), from `links`; `rounds`, when set, hears
// of the consensus rounds.
std::vector<ProteinClass> merge_classes(const std::vector<int32_t>& species_of, int32_t k,
                                        const std::vector<Link>& links,
                                        const std::vector<std::vector<int32_t>>& neighbours,
                                        const MergeSettings& settings,
                                        const RoundSink& rounds = {});

}  // namespace meridox::multi
