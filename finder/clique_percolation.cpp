#include "finder/clique_percolation.hpp"

#include <algorithm>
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
      // The smaller root survives, which keeps the roots' order independent of link order.
      int32_t* parent = parent_.data() + base_[t];
      if (ra < rb) parent[rb] = ra; else parent[ra] = rb;
    }
  }

 private:
  std::vector<std::size_t> base_;  // forest t: parent_[base_[t], base_[t+1])
  std::vector<int32_t> parent_;    // parent links of every forest
};

bool community_before(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
  if (a.size() != b.size()) return a.size() > b.size();
  return a < b;
}

}  // namespace

PercolationStats percolate(const CliqueList& cliques, int32_t protein_count,
                           const std::function<void(int32_t, const Communities&)>& on_level) {
  PercolationStats stats;
  // Number the cliques of 3 or more proteins by size, largest first.
  std::vector<std::size_t> order;
  for (std::size_t c = 0; c < cliques.count(); ++c)
    if (cliques.size(c) >= 3) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return cliques.size(a) > cliques.size(b);
  });
  const auto n = static_cast<int32_t>(order.size());
  if (n == 0) return stats;
  const int32_t largest = cliques.size(order[0]);
  stats.largest_clique = largest;
  std::vector<int32_t> size(n);
  for (int32_t i = 0; i < n; ++i) size[i] = cliques.size(order[i]);
  auto members_begin = [&](int32_t i) { return cliques.begin(order[i]); };
  auto members_end = [&](int32_t i) { return cliques.end(order[i]); };

  // covered[t] = number of cliques of more than t proteins.
  std::vector<std::size_t> covered(largest, 0);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t t = 0; t < size[i]; ++t) ++covered[t];
  ThresholdForests forests(covered);

  // Protein -> cliques holding it, ascending.
  std::vector<std::size_t> index_start(protein_count + 1, 0);
  for (int32_t i = 0; i < n; ++i)
    for (const int32_t* p = members_begin(i); p != members_end(i); ++p) ++index_start[*p + 1];
  for (int32_t p = 0; p < protein_count; ++p) index_start[p + 1] += index_start[p];
  std::vector<int32_t> index(index_start.back());
  std::vector<std::size_t> cursor(index_start.begin(), index_start.end() - 1);
  for (int32_t i = 0; i < n; ++i)
    for (const int32_t* p = members_begin(i); p != members_end(i); ++p) index[cursor[*p]++] = i;

  // Overlaps of each clique with the later ones, counted through the index;
  // `cursor[p]` walks past the cliques of p already handled, so each pair is
  // counted once and only one clique's overlaps are held at a time.
  std::copy(index_start.begin(), index_start.end() - 1, cursor.begin());
  std::vector<int32_t> shared(n, 0);
  std::vector<int32_t> touched;
  for (int32_t c = 0; c < n; ++c) {
    for (const int32_t* p = members_begin(c); p != members_end(c); ++p) {
      std::size_t from = ++cursor[*p];  // index[from - 1] is c itself
      for (std::size_t j = from; j < index_start[*p + 1]; ++j) {
        int32_t d = index[j];
        if (shared[d]++ == 0) touched.push_back(d);
      }
    }
    for (int32_t d : touched) {
      int32_t overlap = shared[d];
      shared[d] = 0;
      if (overlap < 2) continue;
      ++stats.linked_pairs;
      // Distinct maximal cliques never contain one another.
      overlap = std::min({overlap, size[c] - 1, size[d] - 1});
      forests.link(overlap, c, d);
    }
    touched.clear();
  }
  std::vector<int32_t>().swap(index);

  // Communities from the largest k down: those of k are those of k + 1 merged
  // by forest k - 1, plus the cliques of exactly k proteins.
  struct Group {
    int32_t clique;                // any clique of the community
    std::vector<int32_t> members;  // its proteins
  };
  std::vector<Group> previous, current;
  std::vector<int32_t> slot_of_root(n, -1);
  for (int32_t k = largest; k >= 3; --k) {
    const int32_t t = k - 1;
    current.clear();
    std::vector<int32_t> roots;
    auto slot_for = [&](int32_t clique) {
      int32_t root = forests.find(t, clique);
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
    const int32_t first_new = (k == largest) ? 0 : static_cast<int32_t>(covered[k]);
    const auto last_new = static_cast<int32_t>(covered[k - 1]);
    for (int32_t i = first_new; i < last_new; ++i) {
      std::vector<int32_t>& members = current[slot_for(i)].members;
      members.insert(members.end(), members_begin(i), members_end(i));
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
  return stats;
}

}  // namespace finder
