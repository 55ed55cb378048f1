// The rules that decide class membership beyond the links' scores: what the
// pairwise alignments tell apart, and what evidence a class needs besides
// the sequence.
#include <gtest/gtest.h>

#include <vector>

#include "multi/class_consensus.hpp"
#include "multi/class_merging.hpp"
#include "multi/link_index.hpp"

namespace meridox::multi {
namespace {

// Species x, y, z. Proteins 0 (x), 1 (y) and 2 (z) form class 0; 3 (y) and
// 4 (z) are in no class, and 0 is linked to them almost as strongly as to
// its own class. Which links the alignments pair, and the interactions the
// links conserve, decide whether 0 stays.
TEST(ClassRules, AlignmentsOrConservedInteractionsThatTellTheChoicesApartKeepAMember) {
  const std::vector<int32_t> species_of = {0, 1, 2, 1, 2};
  struct Case {
    std::vector<bool> aligned;      // links 0-1, 0-2, 0-3, 0-4, 1-2
    std::vector<int32_t> anchored;  // the same links
    bool stays;
  } cases[] = {
      {{false, false, false, false, false}, {0, 0, 0, 0, 0}, false},  // nothing tells them apart
      {{true, true, false, false, false}, {0, 0, 0, 0, 0}, true},  // class in two species, else none
      {{true, false, true, false, false}, {0, 0, 0, 0, 0}, false},  // one species each way
      {{true, true, true, false, false}, {0, 0, 0, 0, 0}, true},    // two against one
      {{false, false, true, true, false}, {0, 0, 0, 0, 0}, false},  // they side with the rival
      {{false, false, false, false, false}, {1, 0, 0, 0, 2}, true},  // one conserved against none
      {{false, false, false, false, false}, {1, 1, 2, 0, 0}, false},  // two against two
  };
  for (const Case& c : cases) {
    const std::vector<std::pair<int32_t, int32_t>> ends = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}};
    std::vector<Link> links;
    for (std::size_t l = 0; l < ends.size(); ++l) {
      links.push_back({ends[l].first, ends[l].second, 1.0, c.aligned[l], 0.0});
    }
    const std::vector<double> score = {2.0, 2.0, 1.8, 1.8, 2.0};
    const LinkIndex index(5, links);
    std::vector<int32_t> label = {0, 0, 0, -1, -1};
    // 3 and 4 reach one of the class's two proteins of other species: no
    // copies of its group at a copy share of 0.75.
    const RivalRule rule{0.5, 0.5, 0.75};
    drop_ambiguous_members(label, species_of, index, score, rule, {links, c.anchored});
    EXPECT_EQ(label[0] == 0, c.stays) << c.aligned[0] << c.aligned[1] << c.aligned[2] << " "
                                      << c.anchored[0] << c.anchored[1] << c.anchored[2];
    EXPECT_EQ(label[1], 0);
    EXPECT_EQ(label[2], 0);
  }
}

// With a third species that could agree, a class resting on the sequence
// and the alignments alone is no class; a third species' agreement, or an
// interaction the link conserves, is evidence enough. With two species the
// sequence is all there can be.
TEST(ClassRules, ASequenceOnlyClassNeedsEvidenceWhenAThirdSpeciesCouldAgree) {
  MergeSettings settings;
  settings.threads = 1;
  struct Case {
    int32_t species;
    std::vector<Link> links;
    int classes;
  } cases[] = {
      {3, {{0, 1, 2.0, true, 0.0}}, 0},
      {2, {{0, 1, 2.0, true, 0.0}}, 1},
      {3, {{0, 1, 2.0, true, 0.5}}, 1},                                          // topology
      {3, {{0, 1, 2.0, true, 0.0}, {0, 2, 2.0, true, 0.0}, {1, 2, 2.0, true, 0.0}}, 1},  // z agrees
  };
  for (const Case& c : cases) {
    const std::vector<int32_t> species_of = c.species == 3 ? std::vector<int32_t>{0, 1, 2}
                                                           : std::vector<int32_t>{0, 1};
    const std::vector<std::vector<int32_t>> neighbours(species_of.size());
    settings.best_link = best_link_score(LinkSettings{}, settings, c.species);
    const auto classes = merge_classes(species_of, c.species, c.links, neighbours, settings);
    EXPECT_EQ(static_cast<int>(classes.size()), c.classes)
        << c.species << " species, " << c.links.size() << " links";
  }
}

}  // namespace
}  // namespace meridox::multi
