#include "multi/class_consensus.hpp"

#include <algorithm>
#include <bit>

namespace meridox::multi {

namespace {

// The species of each class (by label), as bits.
std::vector<uint64_t> species_masks(const std::vector<int32_t>& label,
                                    const std::vector<int32_t>& species_of) {
  std::vector<uint64_t> mask(label.size(), 0);
  for (std::size_t p = 0; p < label.size(); ++p) {
    if (label[p] >= 0) mask[label[p]] |= uint64_t{1} << species_of[p];
  }
  return mask;
}

// The species of a class with species `mask` other than `species`.
int other_species(uint64_t mask, int32_t species) {
  return std::popcount(mask & ~(uint64_t{1} << species));
}

// A protein's request to join class `to` (-1: to leave its class).
struct Move {
  int32_t protein = 0;
  int32_t to = -1;
  double support = 0;
};

// Orders moves by class, then species, then descending support, then protein,
// so that the first move of a class and species is the best supported.
void sort_moves(std::vector<Move>& moves, const std::vector<int32_t>& species_of) {
  std::sort(moves.begin(), moves.end(), [&](const Move& a, const Move& b) {
    if (a.to != b.to) return a.to < b.to;
    if (species_of[a.protein] != species_of[b.protein]) {
      return species_of[a.protein] < species_of[b.protein];
    }
    if (a.support != b.support) return a.support > b.support;
    return a.protein < b.protein;
  });
}

bool same_class_and_species(const Move& a, const Move& b, const std::vector<int32_t>& species_of) {
  return a.to == b.to && species_of[a.protein] == species_of[b.protein];
}

// The classes as labels, with each class's species and members.
struct ClassView {
  const std::vector<int32_t>& label;
  const std::vector<int32_t>& species_of;
  const LinkIndex& index;
  std::vector<uint64_t> mask;
  std::vector<std::vector<int32_t>> members;
};

// Whether classes c and d are two parts of one group: the links between them
// cover `share` of their pairs of proteins of two species, as two classes
// need to merge (they did not only because both hold some species).
bool same_group(int32_t c, int32_t d, const ClassView& view, double share) {
  const std::vector<int32_t>& small = view.members[c].size() <= view.members[d].size()
                                          ? view.members[c] : view.members[d];
  const int32_t other = &small == &view.members[c] ? d : c;
  int64_t linked = 0;
  for (int32_t m : small) {
    for (int64_t e = view.index.at[m]; e < view.index.at[m + 1]; ++e) {
      linked += view.label[view.index.entry[e].first] == other;
    }
  }
  std::vector<int64_t> per_species(kMaxSpecies, 0);
  for (int32_t m : view.members[c]) ++per_species[view.species_of[m]];
  int64_t pairs = static_cast<int64_t>(view.members[c].size()) *
                  static_cast<int64_t>(view.members[d].size());
  for (int32_t m : view.members[d]) pairs -= per_species[view.species_of[m]];
  return pairs > 0 && static_cast<double>(linked) >= share * static_cast<double>(pairs);
}

// Whether protein q, in no class, is tied to class `c` by its links: they
// reach the share of the class's proteins of other species that q would need
// to join it (as a second copy when the class holds q's species).
bool tied_to(int32_t q, int32_t c, const ClassView& view, const RivalRule& rule) {
  const int32_t s = view.species_of[q];
  int64_t others = 0, linked = 0;
  for (int32_t m : view.members[c]) others += view.species_of[m] != s;
  for (int64_t e = view.index.at[q]; e < view.index.at[q + 1]; ++e) {
    linked += view.label[view.index.entry[e].first] == c;
  }
  const bool holds_species = (view.mask[c] & (uint64_t{1} << s)) != 0;
  const double share = holds_species ? rule.copy_share : rule.class_share;
  return others > 0 && static_cast<double>(linked) >= share * static_cast<double>(others);
}

// Whether class d would take protein p, whose links there sum to `support`:
// it lacks p's species, or p's support beats that of its proteins of p's species.
bool takes(int32_t p, int32_t d, double support, const ClassView& view,
           const std::vector<double>& score) {
  for (int32_t h : view.members[d]) {
    if (view.species_of[h] != view.species_of[p]) continue;
    double own = 0;
    for (int64_t e = view.index.at[h]; e < view.index.at[h + 1]; ++e) {
      if (view.label[view.index.entry[e].first] == d) own += score[view.index.entry[e].second];
    }
    if (own >= support) return false;
  }
  return true;
}

// The strongest choice of protein p but class `c`: the largest support of
// another class, or p's best links to proteins in no class, one a species,
// summed. A protein in no class that is tied to `c` itself is no rival: it is
// one more copy of c's group (a duplication after the species split), not
// another group.
double strongest_rival(int32_t p, int32_t c, const ClassView& view,
                       const std::vector<double>& score, const RivalRule& rule) {
  std::vector<double> best_alone(kMaxSpecies, 0.0);
  std::vector<std::pair<int32_t, double>> classes;
  for (int64_t e = view.index.at[p]; e < view.index.at[p + 1]; ++e) {
    const auto [q, link] = view.index.entry[e];
    const int32_t l = view.label[q];
    if (l < 0) {
      const int32_t s = view.species_of[q];
      if (score[link] > best_alone[s] && !tied_to(q, c, view, rule)) best_alone[s] = score[link];
    } else if (l != c) {
      auto it = std::find_if(classes.begin(), classes.end(),
                             [&](const auto& x) { return x.first == l; });
      if (it == classes.end()) {
        classes.push_back({l, 0.0});
        it = classes.end() - 1;
      }
      it->second += score[link];
    }
  }
  double rival = 0;
  for (double b : best_alone) rival += b;
  for (const auto& [l, sum] : classes) {
    if (sum > rival && !same_group(c, l, view, rule.class_share) &&
        (rule.as_copy || takes(p, l, sum, view, score))) {
      rival = sum;
    }
  }
  return rival;
}

// Whether what tells p's choices apart keeps it in its class: the
// alignments pair it with proteins of the class in more species than with
// proteins outside it (each alignment pairs p with one protein of a species
// at most), or its links into the class conserve more interactions than its
// links outside it.
bool told_apart(int32_t p, const std::vector<int32_t>& label,
                const std::vector<int32_t>& species_of, const LinkIndex& index,
                const Separators& apart) {
  uint64_t aligned_inside = 0, aligned_outside = 0;
  int64_t conserved_inside = 0, conserved_outside = 0;
  for (int64_t e = index.at[p]; e < index.at[p + 1]; ++e) {
    const auto [q, link] = index.entry[e];
    const bool inside = label[q] == label[p];
    (inside ? conserved_inside : conserved_outside) += apart.anchored[link];
    if (apart.links[link].aligned) {
      (inside ? aligned_inside : aligned_outside) |= uint64_t{1} << species_of[q];
    }
  }
  return std::popcount(aligned_inside) > std::popcount(aligned_outside) ||
         conserved_inside > conserved_outside;
}

}  // namespace

int64_t consensus_round(std::vector<int32_t>& label, const std::vector<int32_t>& species_of,
                        const LinkIndex& index, const std::vector<double>& score, double floor) {
  const auto n = static_cast<int32_t>(label.size());
  const std::vector<uint64_t> mask = species_masks(label, species_of);
  const std::vector<std::vector<int32_t>> members = members_by_label(label);
  auto others = [&](int32_t l, int32_t p) { return other_species(mask[l], species_of[p]); };
  Reach reach;
  std::vector<double> own_sum(n, 0.0), own_mean(n, 0.0);
  for (int32_t p = 0; p < n; ++p) {
    if (label[p] < 0) continue;
    reach_of(p, label, index, score, reach);
    if (const ClassReach* own = reach.find(label[p])) {
      own_sum[p] = own->sum;
      own_mean[p] = own->sum / std::max(1, others(label[p], p));
    }
  }
  std::vector<Move> moves;
  for (int32_t p = 0; p < n; ++p) {
    reach_of(p, label, index, score, reach);
    const ClassReach* best = nullptr;
    for (const ClassReach& c : reach.classes) {
      if (c.label == label[p]) continue;
      const int other_species = others(c.label, p);
      if (other_species == 0 || c.sum / other_species < floor) continue;
      bool beats_holders = true;
      for (int32_t h : members[c.label]) {
        if (species_of[h] == species_of[p] && own_sum[h] >= c.sum) beats_holders = false;
      }
      if (!beats_holders) continue;
      if (best == nullptr || c.sum > best->sum || (c.sum == best->sum && c.label < best->label)) {
        best = &c;
      }
    }
    const bool own_holds = label[p] >= 0 && own_mean[p] >= floor;
    if (best != nullptr && (!own_holds || best->sum > own_sum[p])) {
      moves.push_back({p, best->label, best->sum});
    } else if (label[p] >= 0 && !own_holds) {
      moves.push_back({p, -1, 0.0});
    }
  }
  sort_moves(moves, species_of);
  const std::vector<int32_t> before = label;
  int64_t made = 0;
  for (std::size_t k = 0; k < moves.size(); ++k) {
    const Move& m = moves[k];
    if (m.to >= 0 && k > 0 && same_class_and_species(moves[k - 1], m, species_of)) continue;
    if (m.to >= 0) {
      // The protein of p's species there leaves, unless it moves on itself.
      for (int32_t h : members[m.to]) {
        if (species_of[h] == species_of[m.protein] && label[h] == before[h]) label[h] = -1;
      }
    }
    label[m.protein] = m.to;
    ++made;
  }
  drop_single_classes(label);
  return made;
}

void drop_ambiguous_members(std::vector<int32_t>& label, const std::vector<int32_t>& species_of,
                            const LinkIndex& index, const std::vector<double>& score,
                            const RivalRule& rule, const Separators& apart) {
  const auto n = static_cast<int32_t>(label.size());
  const ClassView view{label, species_of, index, species_masks(label, species_of),
                       members_by_label(label)};
  std::vector<int32_t> leaving;
  Reach reach;
  for (int32_t p = 0; p < n; ++p) {
    if (label[p] < 0) continue;
    reach_of(p, label, index, score, reach);
    const ClassReach* own = reach.find(label[p]);
    const double support = own != nullptr ? own->sum : 0.0;
    if (strongest_rival(p, label[p], view, score, rule) >= rule.ratio * support &&
        !told_apart(p, label, species_of, index, apart)) {
      leaving.push_back(p);
    }
  }
  for (int32_t p : leaving) label[p] = -1;
  drop_single_classes(label);
}

void join_lone_proteins(std::vector<int32_t>& label, const std::vector<bool>& excluded,
                        const std::vector<int32_t>& species_of, const LinkIndex& index,
                        const std::vector<double>& score, const JoinRule& rule) {
  const auto n = static_cast<int32_t>(label.size());
  const ClassView view{label, species_of, index, species_masks(label, species_of),
                       members_by_label(label)};
  const std::vector<uint64_t>& mask = view.mask;
  const std::vector<std::vector<int32_t>>& members = view.members;
  std::vector<Move> joins;
  Reach reach;
  for (int32_t p = 0; p < n; ++p) {
    if (label[p] >= 0 || excluded[p]) continue;
    reach_of(p, label, index, score, reach);
    const ClassReach* best = nullptr;
    for (const ClassReach& c : reach.classes) {
      if (best == nullptr || c.links > best->links ||
          (c.links == best->links && c.label < best->label)) {
        best = &c;
      }
    }
    if (best == nullptr) continue;
    const bool holds_species = (mask[best->label] & (uint64_t{1} << species_of[p])) != 0;
    if (holds_species != rule.second_copies) continue;
    int64_t other_proteins = 0;
    for (int32_t q : members[best->label]) other_proteins += species_of[q] != species_of[p];
    const int species_there = other_species(mask[best->label], species_of[p]);
    if (species_there == 0 ||
        static_cast<double>(best->links) < rule.share * static_cast<double>(other_proteins) ||
        best->sum < rule.floor * species_there) {
      continue;
    }
    RivalRule rivals = rule.rivals;
    rivals.as_copy = rule.second_copies;
    if (rivals.ratio > 0 && strongest_rival(p, best->label, view, score, rivals) >=
                                     rule.rivals.ratio * best->sum) {
      continue;
    }
    joins.push_back({p, best->label, best->sum});
  }
  sort_moves(joins, species_of);
  for (std::size_t k = 0; k < joins.size(); ++k) {
    if (!rule.second_copies && k > 0 &&
        same_class_and_species(joins[k - 1], joins[k], species_of)) {
      continue;
    }
    label[joins[k].protein] = joins[k].to;
  }
}

void drop_single_classes(std::vector<int32_t>& label) {
  std::vector<int32_t> size(label.size(), 0);
  for (int32_t l : label) {
    if (l >= 0) ++size[l];
  }
  for (int32_t& l : label) {
    if (l >= 0 && size[l] < 2) l = -1;
  }
}

}  // namespace meridox::multi
