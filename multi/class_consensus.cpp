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
    reach_of(p, label, species_of, index, score, reach);
    if (const ClassReach* own = reach.find(label[p])) {
      own_sum[p] = own->sum;
      own_mean[p] = own->sum / std::max(1, others(label[p], p));
    }
  }
  std::vector<Move> moves;
  for (int32_t p = 0; p < n; ++p) {
    reach_of(p, label, species_of, index, score, reach);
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
                            double ratio) {
  const auto n = static_cast<int32_t>(label.size());
  std::vector<int32_t> leaving;
  Reach reach;
  for (int32_t p = 0; p < n; ++p) {
    if (label[p] < 0) continue;
    reach_of(p, label, species_of, index, score, reach);
    const ClassReach* own = reach.find(label[p]);
    const double support = own != nullptr ? own->sum : 0.0;
    if (reach.strongest_other(label[p]) >= ratio * support) leaving.push_back(p);
  }
  for (int32_t p : leaving) label[p] = -1;
  drop_single_classes(label);
}

void join_lone_proteins(std::vector<int32_t>& label, const std::vector<bool>& excluded,
                        const std::vector<int32_t>& species_of, const LinkIndex& index,
                        const std::vector<double>& score, const JoinRule& rule) {
  const auto n = static_cast<int32_t>(label.size());
  const std::vector<uint64_t> mask = species_masks(label, species_of);
  const std::vector<std::vector<int32_t>> members = members_by_label(label);
  std::vector<Move> joins;
  Reach reach;
  for (int32_t p = 0; p < n; ++p) {
    if (label[p] >= 0 || excluded[p]) continue;
    reach_of(p, label, species_of, index, score, reach);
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
    if (rule.ambiguity > 0 && reach.strongest_other(best->label) >= rule.ambiguity * best->sum) {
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
