#include "finder/clique_percolation.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

namespace finder {

namespace {

// One union-find forest per overlap threshold t = 2 .. largest - 1. Forest t
// links the cliques that share at least t proteins, directly or through a
// chain; it covers only the cliques of more than t proteins, which come first
// in the size-descending numbering. Whatever forest t links, every forest
// below it links too, so a pair already joined at t is joined at all lower
// thresholds and adding a link can stop there.
class ThresholdForests {
 public:
  // `covered[t]` = number of cliques of more than t proteins (t < covered.size()).
  explicit ThresholdForests(const std::vector<std::size_t>& covered) : base_(covered.size() + 1, 0) {
    for (std::size_t t = 0; t < covered.size(); ++t)
      base_[t + 1] = base_[t] + (t >= 2 ? covered[t] : 0);
    parent_.resize(base_.back());
    for (std::size_t t = 2; t < covered.size(); ++t)
      std::iota(parent_.begin() + base_[t], parent_.begin() + base_[t + 1], int32_t{0});
  }

  int32_t find(int32_t t, int32_t c) {
    int32_t* parent = parent_.data() + base_[t];
    while (parent[c] != c) {
      parent[c] = parent[parent[c]];
      c = parent[c];
    }
    return c;
  }

  // Links cliques a and b at every threshold from `overlap` down to 2.
  void link(int32_t overlap, int32_t a, int32_t b) {
    for (int32_t t = overlap; t >= 2; --t) {
      int32_t ra = find(t, a), rb = find(t, b);
      if (ra == rb) return;
      int32_t* parent = parent_.data() + base_[t];
      if (ra < rb) parent[rb] = ra; else parent[ra] = rb;
    }
  }

 private:
  std::vector<std::size_t> base_;  // forest t: parent_[base_[t], base_[t+1])
  std::vector<int32_t> parent_;    // parent links of every forest
};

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

// For every protein, the cliques holding it, ascending.
struct ProteinIndex {
  std::vector<std::size_t> start;  // cliques of p: cliques[start[p], start[p+1])
  std::vector<int32_t> cliques;    // clique numbers, protein after protein
};

ProteinIndex index_proteins(const CliqueList& cliques, int32_t protein_count) {
  ProteinIndex index;
  index.start.assign(protein_count + 1, 0);
  for (std::size_t c = 0; c < cliques.count(); ++c)
    for (const int32_t* p = cliques.begin(c); p != cliques.end(c); ++p) ++index.start[*p + 1];
  for (int32_t p = 0; p < protein_count; ++p) index.start[p + 1] += index.start[p];
  index.cliques.resize(index.start.back());
  std::vector<std::size_t> fill(index.start.begin(), index.start.end() - 1);
  for (std::size_t c = 0; c < cliques.count(); ++c)
    for (const int32_t* p = cliques.begin(c); p != cliques.end(c); ++p)
      index.cliques[fill[*p]++] = static_cast<int32_t>(c);
  return index;
}

// Counts the overlap of every clique with each later one through the index
// and links each pair sharing two or more proteins in the forests; returns
// the number of such pairs. A walk along each protein's list skips the cliques
// already handled, so every pair is counted once, and only one clique's
// overlaps are held at a time. `Counter` holds an overlap (below the largest
// clique size); the narrower it is, the better the counts stay in cache.
//
// Walking a protein's list is work around that protein: each clique met
// costs it one unit. The list of a cut protein is no longer walked; overlaps
// through it then go uncounted, which can only leave out links, never add a
// wrong one.
template <typename Counter>
std::size_t link_overlapping(const CliqueList& cliques, const ProteinIndex& index,
                             ThresholdForests& forests, ProteinBudget& budget) {
  const auto n = static_cast<int32_t>(cliques.count());
  std::vector<std::size_t> cursor(index.start.begin(), index.start.end() - 1);
  std::vector<Counter> shared(n, 0);  // proteins shared with the current clique
  std::vector<int32_t> touched(n);    // cliques with a non-zero count, in order of first count
  const int32_t* in_index = index.cliques.data();
  Counter* share = shared.data();
  int32_t* touch = touched.data();
  std::size_t pairs = 0;
  for (int32_t c = 0; c < n; ++c) {
    std::size_t touched_count = 0;
    for (const int32_t* p = cliques.begin(c); p != cliques.end(c); ++p) {
      std::size_t from = ++cursor[*p];  // the entry before is c itself
      if (budget.is_cut(*p)) continue;
      const int32_t* last = in_index + index.start[*p + 1];
      budget.charge(*p, static_cast<uint64_t>(last - (in_index + from)));
      for (const int32_t* d = in_index + from; d != last; ++d) {
        // Written every time, kept only on the first count: no branch to mispredict.
        touch[touched_count] = *d;
        touched_count += (share[*d]++ == 0);
      }
    }
    for (std::size_t i = 0; i < touched_count; ++i) {
      int32_t d = touch[i];
      int32_t overlap = share[d];
      share[d] = 0;
      if (overlap < 2) continue;
      ++pairs;
      // Distinct maximal cliques never contain one another.
      overlap = std::min({overlap, cliques.size(c) - 1, cliques.size(d) - 1});
      forests.link(overlap, c, d);
    }
  }
  return pairs;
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
                           const std::function<void(int32_t, const Communities&)>& on_level) {
  PercolationStats stats;
  const CliqueList cliques = largest_first(found);
  if (cliques.count() == 0) return stats;
  stats.largest_clique = cliques.size(0);
  const std::vector<std::size_t> covered = covered_counts(cliques);
  ThresholdForests forests(covered);
  {
    const ProteinIndex index = index_proteins(cliques, protein_count);
    stats.linked_pairs = stats.largest_clique <= std::numeric_limits<uint16_t>::max()
                             ? link_overlapping<uint16_t>(cliques, index, forests, budget)
                             : link_overlapping<uint32_t>(cliques, index, forests, budget);
  }
  emit_levels(cliques, covered, forests, on_level);
  return stats;
}

}  // namespace finder
