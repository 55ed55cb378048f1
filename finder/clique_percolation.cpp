#include "finder/clique_percolation.hpp"

#include <algorithm>

#include "finder/threshold_forests.hpp"

namespace finder {

namespace {

// The cliques of 3 or more proteins, largest first (equal sizes keep their
// order); `found` is emptied.
CliqueList largest_first(CliqueList& found) {
  std::vector<std::size_t> order;
  for (std::size_t c = 0; c < found.count(); ++c)
    if (found.size(c) >= 3) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return found.size(a) > found.size(b);
  });
  CliqueList sorted;
  for (std::size_t c : order) sorted.add(found.begin(c), found.end(c));
  found = CliqueList();
  return sorted;
}

// covered[t] = number of cliques of more than t proteins, t = 0 .. largest - 1.
std::vector<std::size_t> covered_counts(const CliqueList& cliques) {
  std::vector<std::size_t> covered(cliques.size(0), 0);
  for (std::size_t c = 0; c < cliques.count(); ++c)
    for (int32_t t = 0; t < cliques.size(c); ++t) ++covered[t];
  return covered;
}

bool community_before(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  if (a.size() != b.size()) return a.size() > b.size();
  return a < b;
}

// A community while the levels are built.
struct Group {
  int32_t clique;                // any clique of the community
  std::vector<int32_t> members;  // its proteins, possibly repeated until the level is done
};

// Communities for every k, largest first: those of k are those of k + 1
// merged by forest k - 1, plus the cliques of exactly k proteins.
void emit_levels(const CliqueList& cliques, const std::vector<std::size_t>& covered,
                 ThresholdForests& forests,
                 const std::function<void(int32_t, const Communities&)>& on_level) {
  const int32_t largest = cliques.size(0);
  std::vector<Group> previous, current;
  std::vector<int32_t> slot_of_root(cliques.count(), -1);
  std::vector<int32_t> roots;
  for (int32_t k = largest; k >= 3; --k) {
    current.clear();
    roots.clear();
    auto slot_for = [&](int32_t clique) {
      int32_t root = forests.find(k - 1, clique);
      if (slot_of_root[root] < 0) {
        slot_of_root[root] = static_cast<int32_t>(current.size());
        current.push_back({clique, {}});
        roots.push_back(root);
      }
      return slot_of_root[root];
    };
    for (Group& g : previous) {
      std::vector<int32_t>& members = current[slot_for(g.clique)].members;
      if (members.empty()) members.swap(g.members);
      else members.insert(members.end(), g.members.begin(), g.members.end());
    }
    const auto first_new = static_cast<int32_t>(k == largest ? 0 : covered[k]);
    const auto last_new = static_cast<int32_t>(covered[k - 1]);
    for (int32_t c = first_new; c < last_new; ++c) {
      std::vector<int32_t>& members = current[slot_for(c)].members;
      members.insert(members.end(), cliques.begin(c), cliques.end(c));
    }
    for (int32_t root : roots) slot_of_root[root] = -1;

    Communities communities;
    communities.reserve(current.size());
    for (Group& g : current) {
      std::sort(g.members.begin(), g.members.end());
      g.members.erase(std::unique(g.members.begin(), g.members.end()), g.members.end());
      communities.push_back(g.members);
    }
    std::sort(communities.begin(), communities.end(), community_before);
    on_level(k, communities);
    std::swap(previous, current);
  }
}

}  // namespace

PercolationStats percolate(CliqueList found, int32_t protein_count, ProteinBudget& budget,
                           const std::function<void(int32_t, const Communities&)>& on_level,
                           const SharedSetTuning& tuning) {
  PercolationStats stats;
  const CliqueList cliques = largest_first(found);
  if (cliques.count() == 0) return stats;
  stats.largest_clique = cliques.size(0);
  const std::vector<std::size_t> covered = covered_counts(cliques);
  ThresholdForests forests(covered);
  const SharedSetCounts counts = link_shared_sets(cliques, protein_count, forests, budget, tuning);
  stats.shared_sets = counts.sets;
  stats.relating_work = counts.work;
  emit_levels(cliques, covered, forests, on_level);
  return stats;
}

}  // namespace finder
