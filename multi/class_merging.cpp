#include "multi/class_merging.hpp"

#include <algorithm>
#include <bit>
#include <map>

#include "common/split_work.hpp"

namespace meridox::multi {

namespace {

// Links by protein: the partners of protein p are entry[at[p] .. at[p + 1]),
// ascending, each with its link's index.
struct LinkIndex {
  std::vector<int64_t> at;
  std::vector<std::pair<int32_t, int32_t>> entry;  // (partner, link)

  LinkIndex(int32_t proteins, const std::vector<Link>& links) : at(proteins + 1, 0) {
    for (const Link& l : links) {
      ++at[l.u + 1];
      ++at[l.v + 1];
    }
    for (int32_t p = 0; p < proteins; ++p) at[p + 1] += at[p];
    entry.resize(at.back());
    std::vector<int64_t> fill(at.begin(), at.end() - 1);
    for (int32_t k = 0; k < static_cast<int32_t>(links.size()); ++k) {
      entry[fill[links[k].u]++] = {links[k].v, k};
      entry[fill[links[k].v]++] = {links[k].u, k};
    }
    for (int32_t p = 0; p < proteins; ++p) std::sort(entry.begin() + at[p], entry.begin() + at[p + 1]);
  }
};

// Link scores: weight plus the share of third species closing a triangle.
std::vector<double> agreement_scores(const std::vector<int32_t>& species_of, int32_t k,
                                     const std::vector<Link>& links, const LinkIndex& index,
                                     const MergeSettings& settings) {
  std::vector<double> score(links.size());
  const double others = std::max(1, k - 2);
  auto part = [&](int, int64_t begin, int64_t end) {
    for (int64_t n = begin; n < end; ++n) {
      const Link& l = links[n];
      uint64_t third = 0;
      auto i = index.entry.begin() + index.at[l.u], i_end = index.entry.begin() + index.at[l.u + 1];
      auto j = index.entry.begin() + index.at[l.v], j_end = index.entry.begin() + index.at[l.v + 1];
      while (i != i_end && j != j_end) {
        if (i->first < j->first) {
          ++i;
        } else if (j->first < i->first) {
          ++j;
        } else {
          third |= uint64_t{1} << species_of[i->first];
          ++i;
          ++j;
        }
      }
      score[n] = l.weight + settings.triangle_weight * std::popcount(third) / others;
    }
  };
  if (settings.threads > 1) {
    split_in_two(static_cast<int64_t>(links.size()), static_cast<int64_t>(index.entry.size()) * 8,
                 part);
  } else {
    part(0, 0, static_cast<int64_t>(links.size()));
  }
  return score;
}

class Classes {
 public:
  Classes(const std::vector<int32_t>& species_of) : species_of_(species_of) {
    const auto n = static_cast<int32_t>(species_of.size());
    parent_.resize(n);
    members_.resize(n);
    mask_.resize(n);
    for (int32_t p = 0; p < n; ++p) {
      parent_[p] = p;
      members_[p] = {p};
      mask_[p] = uint64_t{1} << species_of[p];
    }
  }
  int32_t find(int32_t p) {
    while (parent_[p] != p) p = parent_[p] = parent_[parent_[p]];
    return p;
  }
  const std::vector<int32_t>& members(int32_t root) const { return members_[root]; }
  uint64_t mask(int32_t root) const { return mask_[root]; }
  // Links between the classes of roots r and s.
  int64_t links_between(int32_t r, int32_t s, const LinkIndex& index) {
    const int32_t small = members_[r].size() <= members_[s].size() ? r : s;
    const int32_t other = small == r ? s : r;
    int64_t count = 0;
    for (int32_t p : members_[small]) {
      for (int64_t e = index.at[p]; e < index.at[p + 1]; ++e) {
        if (find(index.entry[e].first) == other) ++count;
      }
    }
    return count;
  }
  void unite(int32_t r, int32_t s) {
    if (members_[r].size() < members_[s].size() || (members_[r].size() == members_[s].size() && s < r)) {
      std::swap(r, s);
    }
    parent_[s] = r;
    members_[r].insert(members_[r].end(), members_[s].begin(), members_[s].end());
    members_[s].clear();
    mask_[r] |= mask_[s];
  }

 private:
  const std::vector<int32_t>& species_of_;
  std::vector<int32_t> parent_;
  std::vector<std::vector<int32_t>> members_;
  std::vector<uint64_t> mask_;
};

// Where a protein left alone goes: the root of its class, or -1 to stay alone.
int32_t paralog_home(int32_t p, const std::vector<int32_t>& species_of, Classes& classes,
                     const LinkIndex& index, const MergeSettings& settings) {
  std::map<int32_t, int64_t> reached;  // root -> proteins of it linked to p
  for (int64_t e = index.at[p]; e < index.at[p + 1]; ++e) {
    const int32_t r = classes.find(index.entry[e].first);
    if (classes.members(r).size() > 1) ++reached[r];
  }
  int32_t best = -1;
  int64_t best_count = 0;
  for (const auto& [r, count] : reached) {
    if (count > best_count) {
      best = r;
      best_count = count;
    }
  }
  if (best < 0) return -1;
  const uint64_t own = uint64_t{1} << species_of[p];
  if ((classes.mask(best) & own) == 0) return -1;
  int64_t others = 0;
  for (int32_t q : classes.members(best)) others += species_of[q] != species_of[p];
  return static_cast<double>(best_count) >= settings.paralog_support * static_cast<double>(others)
             ? best
             : -1;
}

}  // namespace

double best_link_score(const LinkSettings& links, const MergeSettings& merge, int32_t k) {
  return 1.0 + (links.use_alignments ? links.aligned_bonus : 0.0) + links.topology_weight +
         (k >= 3 ? merge.triangle_weight : 0.0);
}

std::vector<ProteinClass> merge_classes(const std::vector<int32_t>& species_of, int32_t k,
                                        const std::vector<Link>& links,
                                        const MergeSettings& settings) {
  const auto n = static_cast<int32_t>(species_of.size());
  const LinkIndex index(n, links);
  const std::vector<double> score = agreement_scores(species_of, k, links, index, settings);
  std::vector<int32_t> order(links.size());
  for (int32_t i = 0; i < static_cast<int32_t>(order.size()); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    if (score[a] != score[b]) return score[a] > score[b];
    return a < b;  // links are ordered by (u, v)
  });
  Classes classes(species_of);
  for (int32_t l : order) {
    if (score[l] < settings.min_link) break;
    const int32_t r = classes.find(links[l].u), s = classes.find(links[l].v);
    if (r == s || (classes.mask(r) & classes.mask(s)) != 0) continue;
    const double pairs = static_cast<double>(classes.members(r).size()) *
                         static_cast<double>(classes.members(s).size());
    if (static_cast<double>(classes.links_between(r, s, index)) < settings.class_support * pairs) {
      continue;
    }
    classes.unite(r, s);
  }
  if (settings.paralogs) {
    std::vector<std::pair<int32_t, int32_t>> joins;  // (protein, root)
    for (int32_t p = 0; p < n; ++p) {
      if (classes.find(p) != p || classes.members(p).size() != 1) continue;
      const int32_t home = paralog_home(p, species_of, classes, index, settings);
      if (home >= 0) joins.emplace_back(p, home);
    }
    for (const auto& [p, root] : joins) classes.unite(classes.find(root), p);
  }
  std::vector<ProteinClass> out;
  for (int32_t p = 0; p < n; ++p) {
    if (classes.find(p) != p || classes.members(p).size() < 2) continue;
    ProteinClass c;
    c.members = classes.members(p);
    std::sort(c.members.begin(), c.members.end());
    double sum = 0;
    int64_t pairs = 0;
    for (std::size_t a = 0; a < c.members.size(); ++a) {
      const int32_t u = c.members[a];
      for (std::size_t b = a + 1; b < c.members.size(); ++b) {
        pairs += species_of[u] != species_of[c.members[b]];
      }
      for (int64_t e = index.at[u]; e < index.at[u + 1]; ++e) {
        const auto [partner, link] = index.entry[e];
        if (partner > u && std::binary_search(c.members.begin(), c.members.end(), partner)) {
          sum += score[link];
        }
      }
    }
    c.score = pairs > 0 ? sum / static_cast<double>(pairs) : 0.0;
    if (c.score < settings.min_class_share * settings.best_link) continue;
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace meridox::multi
