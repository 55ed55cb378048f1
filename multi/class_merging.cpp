#include "multi/class_merging.hpp"

#include <algorithm>
#include <bit>

#include "common/split_work.hpp"
#include "multi/class_consensus.hpp"
#include "multi/link_index.hpp"

namespace meridox::multi {

namespace {

// part(half, begin, end) over the links [0, count): on two cores when
// `threads` allows it and `work` is large enough, else on this thread alone.
template <typename Part>
void over_links(int threads, int64_t count, int64_t work, Part&& part) {
  if (threads > 1) {
    split_in_two(count, work, part);
  } else {
    part(0, 0, count);
  }
}

// The third species that agree with each link: those holding a protein
// linked to both its ends (a closed triangle), counted.
std::vector<int8_t> agreeing_species(const std::vector<int32_t>& species_of,
                                     const std::vector<Link>& links, const LinkIndex& index,
                                     int threads) {
  std::vector<int8_t> agreeing(links.size());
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
      agreeing[n] = static_cast<int8_t>(std::popcount(third));
    }
  };
  over_links(threads, static_cast<int64_t>(links.size()),
             static_cast<int64_t>(index.entry.size()) * 8, part);
  return agreeing;
}

// Link scores: weight plus the share of third species that agree.
std::vector<double> agreement_scores(int32_t k, const std::vector<Link>& links,
                                     const std::vector<int8_t>& agreeing,
                                     const MergeSettings& settings) {
  std::vector<double> score(links.size());
  const double others = std::max(1, k - 2);
  for (std::size_t n = 0; n < links.size(); ++n) {
    score[n] = links[n].weight + settings.triangle_weight * agreeing[n] / others;
  }
  return score;
}

class Classes {
 public:
  explicit Classes(const std::vector<int32_t>& species_of) {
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
  std::vector<int32_t> parent_;
  std::vector<std::vector<int32_t>> members_;
  std::vector<uint64_t> mask_;
};

// Each protein's class: the root of its class of two proteins or more, or -1.
std::vector<int32_t> class_labels(Classes& classes, int32_t n) {
  std::vector<int32_t> label(n, -1);
  for (int32_t p = 0; p < n; ++p) {
    const int32_t r = classes.find(p);
    if (classes.members(r).size() > 1) label[p] = r;
  }
  return label;
}

// Greedy merging of the links by descending score, then the consensus
// rounds: each protein's class label. `round_done` is called after each
// round made.
std::vector<int32_t> merged_labels(const std::vector<int32_t>& species_of,
                                   const std::vector<Link>& links, const LinkIndex& index,
                                   const std::vector<double>& score, const MergeSettings& settings,
                                   double best_link, const std::function<void()>& round_done) {
  const auto n = static_cast<int32_t>(species_of.size());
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
  std::vector<int32_t> label = class_labels(classes, n);
  for (int round = 0; round < settings.consensus_rounds; ++round) {
    const int64_t moves =
        consensus_round(label, species_of, index, score, settings.member_support * best_link);
    round_done();
    if (moves == 0) break;
  }
  return label;
}

// Mean link score of a class over its pairs of proteins of two species.
double class_score(const std::vector<int32_t>& members, const std::vector<int32_t>& species_of,
                   const LinkIndex& index, const std::vector<double>& score) {
  double sum = 0;
  int64_t pairs = 0;
  for (std::size_t a = 0; a < members.size(); ++a) {
    const int32_t u = members[a];
    for (std::size_t b = a + 1; b < members.size(); ++b) {
      pairs += species_of[u] != species_of[members[b]];
    }
    for (int64_t e = index.at[u]; e < index.at[u + 1]; ++e) {
      const auto [partner, link] = index.entry[e];
      if (partner > u && std::binary_search(members.begin(), members.end(), partner)) {
        sum += score[link];
      }
    }
  }
  return pairs > 0 ? sum / static_cast<double>(pairs) : 0.0;
}

// Drops the classes scoring below `floor`: their proteins' labels become -1.
void drop_weak_classes(std::vector<int32_t>& label, const std::vector<int32_t>& species_of,
                       const LinkIndex& index, const std::vector<double>& score, double floor) {
  const std::vector<std::vector<int32_t>> members = members_by_label(label);
  for (std::size_t r = 0; r < members.size(); ++r) {
    if (members[r].empty() || class_score(members[r], species_of, index, score) >= floor) continue;
    for (int32_t p : members[r]) label[p] = -1;
  }
}

// Interactions a link u-v conserves through the classes: pairs of a
// neighbour of u and a neighbour of v in one class, each neighbour counted once.
std::vector<int32_t> anchored_interactions(const std::vector<Link>& links,
                                           const std::vector<int32_t>& label,
                                           const std::vector<std::vector<int32_t>>& neighbours,
                                           int threads) {
  std::vector<int32_t> count(links.size(), 0);
  auto part = [&](int, int64_t begin, int64_t end) {
    std::vector<int32_t> lu, lv;
    for (int64_t k = begin; k < end; ++k) {
      lu.clear();
      lv.clear();
      for (int32_t q : neighbours[links[k].u]) {
        if (label[q] >= 0) lu.push_back(label[q]);
      }
      for (int32_t q : neighbours[links[k].v]) {
        if (label[q] >= 0) lv.push_back(label[q]);
      }
      std::sort(lu.begin(), lu.end());
      std::sort(lv.begin(), lv.end());
      std::size_t i = 0, j = 0;
      while (i < lu.size() && j < lv.size()) {
        if (lu[i] < lv[j]) {
          ++i;
        } else if (lv[j] < lu[i]) {
          ++j;
        } else {
          ++count[k];
          ++i;
          ++j;
        }
      }
    }
  };
  int64_t work = 0;
  for (const Link& l : links) {
    work += static_cast<int64_t>(neighbours[l.u].size() + neighbours[l.v].size());
  }
  over_links(threads, static_cast<int64_t>(links.size()), work * 4, part);
  return count;
}

// Drops the classes that rest on the sequence (and the alignments) alone:
// none of the links between their members is agreed by a third species or
// conserves an interaction, around the link (`Link::topology`) or through
// the classes (`anchored`): their proteins' labels become -1.
void drop_sequence_only_classes(std::vector<int32_t>& label, const std::vector<Link>& links,
                                const LinkIndex& index, const std::vector<int8_t>& agreeing,
                                const std::vector<int32_t>& anchored) {
  const std::vector<std::vector<int32_t>> members = members_by_label(label);
  for (const std::vector<int32_t>& m : members) {
    bool backed = false;
    for (std::size_t a = 0; a < m.size() && !backed; ++a) {
      for (int64_t e = index.at[m[a]]; e < index.at[m[a] + 1] && !backed; ++e) {
        const auto [q, l] = index.entry[e];
        backed = label[q] == label[m[a]] &&
                 (agreeing[l] > 0 || links[l].topology > 0 || anchored[l] > 0);
      }
    }
    if (backed) continue;
    for (int32_t p : m) label[p] = -1;
  }
}

}  // namespace

double best_link_score(const LinkSettings& links, const MergeSettings& merge, int32_t k) {
  return 1.0 + (links.use_alignments ? links.aligned_bonus : 0.0) + links.topology_weight +
         (k >= 3 ? merge.triangle_weight : 0.0);
}

std::vector<ProteinClass> merge_classes(const std::vector<int32_t>& species_of, int32_t k,
                                        const std::vector<Link>& links,
                                        const std::vector<std::vector<int32_t>>& neighbours,
                                        const MergeSettings& settings, const RoundSink& rounds) {
  const auto n = static_cast<int32_t>(species_of.size());
  // Rounds of consensus at most, over one or two mergings.
  const int most_rounds = settings.consensus_rounds * (settings.anchor_weight > 0 ? 2 : 1);
  int rounds_made = 0;
  auto round_done = [&] {
    if (rounds) rounds(++rounds_made, most_rounds);
  };
  const LinkIndex index(n, links);
  const std::vector<int8_t> agreeing = agreeing_species(species_of, links, index, settings.threads);
  const std::vector<double> base = agreement_scores(k, links, agreeing, settings);
  std::vector<double> score = base;
  double best_link = settings.best_link;
  std::vector<int32_t> label =
      merged_labels(species_of, links, index, score, settings, best_link, round_done);
  rounds_made = settings.consensus_rounds;  // the rounds a merging ended early are skipped
  drop_weak_classes(label, species_of, index, score, settings.min_class_share * best_link);
  if (settings.anchor_weight > 0) {
    // Once more, each link scored by the interactions it conserves through
    // the classes found so far.
    best_link += settings.anchor_weight;
    const std::vector<int32_t> anchored =
        anchored_interactions(links, label, neighbours, settings.threads);
    for (std::size_t l = 0; l < links.size(); ++l) {
      score[l] = base[l] + settings.anchor_weight *
                               std::min(1.0, anchored[l] / kAnchorsForFullWeight);
    }
    label = merged_labels(species_of, links, index, score, settings, best_link, round_done);
    drop_weak_classes(label, species_of, index, score, settings.min_class_share * best_link);
  }
  std::vector<bool> was_member(n);
  for (int32_t p = 0; p < n; ++p) was_member[p] = label[p] >= 0;
  const RivalRule rivals{settings.ambiguity, settings.class_support, settings.paralog_support};
  if (settings.ambiguity > 0) {
    const std::vector<int32_t> anchored =
        anchored_interactions(links, label, neighbours, settings.threads);
    drop_ambiguous_members(label, species_of, index, score, rivals, {links, anchored});
  }
  // Proteins in no class (but not those that just left theirs as ambiguous)
  // join a class that lacks their species, then, as second copies, one that
  // holds it.
  join_lone_proteins(label, was_member, species_of, index, score,
                     {false, settings.class_support, settings.member_support * best_link, rivals});
  if (settings.paralogs) {
    join_lone_proteins(label, was_member, species_of, index, score,
                       {true, settings.paralog_support, settings.member_support * best_link,
                        rivals});
  }
  // With a third species to agree, the sequence alone makes no class.
  if (k >= 3) {
    drop_sequence_only_classes(label, links, index, agreeing,
                               anchored_interactions(links, label, neighbours, settings.threads));
  }
  std::vector<std::vector<int32_t>> members = members_by_label(label);
  std::vector<ProteinClass> out;
  for (int32_t r = 0; r < n; ++r) {
    if (members[r].size() < 2) continue;
    ProteinClass c;
    c.members = std::move(members[r]);
    c.score = class_score(c.members, species_of, index, score);
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace meridox::multi
