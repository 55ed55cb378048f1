// Classes decided by agreement: each protein weighed against every class its
// links reach, all against the same labels, so that the order of the proteins
// does not matter.
//
// Labels: each protein's class (the id of one protein of it, a root), or -1
// for none. A class's support of protein p is the sum of p's link scores to
// its members of other species; its mean support, that sum over the class's
// species other than p's. A class never takes a second protein of a species
// here, except as a second copy (join_lone_proteins).
#pragma once

#include <cstdint>
#include <vector>

#include "multi/link_index.hpp"

namespace meridox::multi {

// One round of consensus. Protein p goes to the class of the highest support
// whose mean support reaches `floor`, when that beats its own class's support
// or its own class's mean support falls below the floor; a protein whose own
// class falls below the floor and that has nowhere to go leaves it. A class
// holding a protein of p's species takes p only when p's support there beats
// that protein's, which then leaves. A class takes one newcomer of a species
// (the best supported, then the smallest id). Returns the moves made.
int64_t consensus_round(std::vector<int32_t>& label, const std::vector<int32_t>& species_of,
                        const LinkIndex& index, const std::vector<double>& score, double floor);

// When a protein p is linked about as strongly elsewhere as to class c. Its
// rivals: the proteins in no class (its best link score in each species,
// summed) and each other class d (its support there). What the links show to
// be further copies of c's own group, a duplication after the species split,
// is no rival:
// - a protein in no class whose links reach `class_share` of c's proteins of
//   other species (`copy_share` when c holds its species), as it would need
//   to join c;
// - a class d whose links to c cover `class_share` of their pairs of
//   proteins of two species, as two classes need to merge.
// Nor is a class d that would not take p: one holding a protein of p's
// species whose support there reaches p's (unless p comes as a second copy,
// which any class may take).
struct RivalRule {
  double ratio = 0;        // a rival reaching this share of the support wins (0: none does)
  double class_share = 0;  // see above
  double copy_share = 0;
  bool as_copy = false;    // p joins as a second copy
};

// What tells a protein's choices apart besides the link scores: which links
// the pairwise alignments pair (`Link::aligned`), and the interactions each
// link conserves through the classes (`anchored`, one count a link).
struct Separators {
  const std::vector<Link>& links;
  const std::vector<int32_t>& anchored;
};

// Members whose links do not tie them to their class alone leave it: p
// leaves when its strongest rival reaches `rule.ratio` times its support in
// its own class, unless the alignments or the conserved interactions tell
// the choices apart: p stays when the alignments pair it with proteins of
// its class in more species than with proteins outside it, or when its links
// into its class conserve more interactions than its links outside it.
void drop_ambiguous_members(std::vector<int32_t>& label, const std::vector<int32_t>& species_of,
                            const LinkIndex& index, const std::vector<double>& score,
                            const RivalRule& rule, const Separators& apart);

// Where proteins in no class may go.
struct JoinRule {
  bool second_copies = false;  // false: classes without p's species; true: classes with it
  double share = 0;            // p's links must reach this share of the class's proteins of
                               // other species
  double floor = 0;            // p's mean support there must reach this
  RivalRule rivals;            // no rival may reach rivals.ratio of the support
};

// Each protein in no class (and not `excluded`) joins the class its links
// reach most (then the smallest label) when the rule allows; of the newcomers
// of one species to a class without that species, only the best supported
// (then the smallest id) joins.
void join_lone_proteins(std::vector<int32_t>& label, const std::vector<bool>& excluded,
                        const std::vector<int32_t>& species_of, const LinkIndex& index,
                        const std::vector<double>& score, const JoinRule& rule);

// Classes left with one protein are no classes: their protein's label becomes -1.
void drop_single_classes(std::vector<int32_t>& label);

}  // namespace meridox::multi
