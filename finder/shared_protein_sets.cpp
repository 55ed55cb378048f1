#include "finder/shared_protein_sets.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace finder {

namespace {

class SharedSetTree {
 public:
  SharedSetTree(const CliqueList& cliques, int32_t protein_count, ThresholdForests& forests,
                ProteinBudget& budget, const SharedSetTuning& tuning)
      : tuning_(tuning),
        cliques_(cliques),
        forests_(forests),
        budget_(budget),
        in_set_(protein_count, 0),
        count_(protein_count, 0),
        slot_(protein_count, -1),
        shared_(cliques.count(), 0),
        met_(cliques.count()),
        levels_(static_cast<std::size_t>(cliques.size(0)) + 1) {}

  SharedSetCounts run();

 private:
  // Scratch of one depth of the tree, kept while its children are visited.
  struct Level {
    std::vector<int32_t> proteins;  // proteins that extend the set, ascending
    std::vector<std::size_t> start; // family of proteins[i]: cliques[start[i], start[i+1])
    std::vector<std::size_t> fill;  // next free place of each family while filling
    std::vector<int32_t> cliques;   // the families, one after the other, each ascending
    std::vector<int32_t> added;     // the proteins that the current child's closure adds
  };

  // Relates the cliques of one family; false when it stopped because an
  // enclosing family's allowance ran out.
  bool visit(std::size_t depth, int32_t made_by, const int32_t* family, std::size_t size);
  bool visit_children(std::size_t depth, Level& level);
  void walk_family(Level& level, int32_t made_by, const int32_t* family, std::size_t size);
  // Proteins of the set that are not cut: what the set counts for.
  int32_t counted_set_size() const {
    int32_t counted = 0;
    for (int32_t p : set_) counted += budget_.is_cut(p) ? 0 : 1;
    return counted;
  }
  // Adds `units` to the work done and to the account of `protein` (if any).
  void spend(int32_t protein, uint64_t units) {
    work_ += units;
    if (protein >= 0) budget_.charge(protein, units);
  }
  uint64_t split_by_protein(Level& level, int32_t made_by, const int32_t* family,
                            std::size_t size);
  bool closure_is_new(Level& level, int32_t q, const int32_t* family, std::size_t size,
                      uint64_t& units);
  uint64_t compare_pairs(const int32_t* family, std::size_t size);
  bool joined_everywhere(const int32_t* family, std::size_t size);
  // Proteins of clique c after protein `after` (all of them when `after` < 0).
  const int32_t* tail(int32_t c, int32_t after) const {
    return std::upper_bound(cliques_.begin(c), cliques_.end(c), after);
  }

  const SharedSetTuning tuning_;
  const CliqueList& cliques_;
  ThresholdForests& forests_;
  ProteinBudget& budget_;
  std::vector<int32_t> set_;     // proteins of the set being visited
  std::vector<char> in_set_;     // whether the protein is in set_
  std::vector<int32_t> count_;   // cliques of a family holding the protein; 0 between uses
  std::vector<int32_t> slot_;    // index of the protein in Level::proteins; -1 between uses
  std::vector<int32_t> shared_;  // proteins shared with the clique being walked; 0 between uses
  std::vector<int32_t> met_;     // cliques met while walking, in order of first meeting
  std::vector<Level> levels_;    // scratch per depth
  std::size_t sets_ = 0;         // shared sets visited
  uint64_t work_ = 0;            // units of work done so far
  // work_ past which the innermost trial of the sets below a family stops
  uint64_t allowed_until_ = std::numeric_limits<uint64_t>::max();
};

SharedSetCounts SharedSetTree::run() {
  const auto n = static_cast<int32_t>(cliques_.count());
  if (n < 2) return {};
  std::vector<int32_t> everything(n);
  for (int32_t c = 0; c < n; ++c) {
    everything[c] = c;
    for (const int32_t* p = cliques_.begin(c); p != cliques_.end(c); ++p) {
      ++count_[*p];
      budget_.charge(*p, 2);  // read here and when split into the first families
    }
  }
  // The proteins held by every clique, the closure of the empty set.
  for (const int32_t* p = cliques_.begin(0); p != cliques_.end(0); ++p)
    if (count_[*p] == n) in_set_[*p] = 1, set_.push_back(*p);
  for (int32_t c = 0; c < n; ++c)
    for (const int32_t* p = cliques_.begin(c); p != cliques_.end(c); ++p) count_[*p] = 0;
  visit(0, -1, everything.data(), everything.size());
  return {sets_, work_};
}

// `family`: `size` >= 2 cliques, ascending, that hold every protein of the
// set (set_) and share no other protein. The set was made by adding
// protein `made_by` (-1 for the first set). Cut proteins count for nothing
// in what two cliques share.
bool SharedSetTree::visit(std::size_t depth, int32_t made_by, const int32_t* family,
                          std::size_t size) {
  ++sets_;
  if (size <= tuning_.pairwise_family) {
    spend(made_by, compare_pairs(family, size));
    return true;
  }
  if (const int32_t counted = counted_set_size(); counted >= 2)
    for (std::size_t j = 1; j < size; ++j) forests_.link(counted, family[0], family[j]);
  Level& level = levels_[depth];
  spend(made_by, size + split_by_protein(level, made_by, family, size));

  uint64_t walk = 0;  // pairs met by walking the family
  for (std::size_t i = 0; i + 1 < level.start.size(); ++i) {
    const uint64_t n = level.start[i + 1] - level.start[i];
    walk += n * (n - 1) / 2;
  }
  const uint64_t pairs = static_cast<uint64_t>(size) * (size - 1) / 2;
  if (static_cast<double>(walk) >= tuning_.walk_ratio * static_cast<double>(pairs)) {
    walk_family(level, made_by, family, size);
    return true;
  }
  // Try the sets below within an allowance; past it, walk the family.
  const uint64_t outer = allowed_until_;
  const double allowance = tuning_.tree_allowance * static_cast<double>(walk);
  if (work_ < outer && allowance < static_cast<double>(outer - work_))
    allowed_until_ = work_ + static_cast<uint64_t>(allowance);
  const bool complete = visit_children(depth, level);
  allowed_until_ = outer;
  if (complete) return true;
  if (work_ > outer) return false;  // an enclosing family walks instead
  walk_family(level, made_by, family, size);
  return true;
}

// The sets made from the current one by each protein of `level`, in order;
// false when the allowance ran out before all were done.
bool SharedSetTree::visit_children(std::size_t depth, Level& level) {
  for (std::size_t i = 0; i < level.proteins.size(); ++i) {
    if (work_ > allowed_until_) return false;
    const int32_t q = level.proteins[i];
    if (budget_.is_cut(q)) continue;
    const int32_t* sub = level.cliques.data() + level.start[i];
    const std::size_t sub_size = level.start[i + 1] - level.start[i];
    uint64_t units = sub_size;
    const bool skip =
        joined_everywhere(sub, sub_size) || !closure_is_new(level, q, sub, sub_size, units);
    spend(q, units);
    if (skip) continue;
    for (int32_t p : level.added) in_set_[p] = 1, set_.push_back(p);
    const bool complete = visit(depth + 1, q, sub, sub_size);
    for (int32_t p : level.added) in_set_[p] = 0, set_.pop_back();
    if (!complete) return false;
  }
  return work_ <= allowed_until_;
}

// Relates the family by meeting, for each clique, every later clique that
// holds one of its proteins of `level`, and counting what they share. Each
// clique met costs one unit, charged to the protein it was met through.
// Proteins before `made_by` outside the set go uncounted: the pairs sharing
// them are also related in the branch of those proteins.
void SharedSetTree::walk_family(Level& level, int32_t made_by, const int32_t* family,
                                std::size_t size) {
  const int32_t counted = counted_set_size();
  for (std::size_t i = 0; i < level.proteins.size(); ++i)
    slot_[level.proteins[i]] = static_cast<int32_t>(i);
  level.fill.assign(level.start.begin(), level.start.end() - 1);
  int32_t* share = shared_.data();
  int32_t* met = met_.data();
  const int32_t* in_families = level.cliques.data();
  for (std::size_t j = 0; j < size; ++j) {
    const int32_t c = family[j];
    std::size_t met_count = 0;
    for (const int32_t* p = tail(c, made_by); p != cliques_.end(c); ++p) {
      if (slot_[*p] < 0) continue;
      const auto i = static_cast<std::size_t>(slot_[*p]);
      const std::size_t from = ++level.fill[i];  // the entry before is c itself
      if (budget_.is_cut(*p)) continue;
      const std::size_t to = level.start[i + 1];
      spend(*p, to - from);
      for (const int32_t* d = in_families + from; d != in_families + to; ++d) {
        // Written every time, kept only on the first meeting: no branch to mispredict.
        met[met_count] = *d;
        met_count += (share[*d]++ == 0);
      }
    }
    spend(made_by, met_count);
    for (std::size_t e = 0; e < met_count; ++e) {
      const int32_t d = met[e];
      const int32_t shared = counted + shared_[d];
      shared_[d] = 0;
      // d comes after c, so it is the smaller clique.
      if (shared >= 2) forests_.link(std::min(shared, cliques_.size(d) - 1), c, d);
    }
  }
  for (int32_t p : level.proteins) slot_[p] = -1;
}

// Fills `level` with the proteins after `made_by`, outside the set, that two
// or more cliques of the family hold, and with the family of each. Returns
// the units of work.
uint64_t SharedSetTree::split_by_protein(Level& level, int32_t made_by, const int32_t* family,
                                         std::size_t size) {
  uint64_t units = 0;
  std::vector<int32_t>& proteins = level.proteins;
  proteins.clear();
  for (std::size_t j = 0; j < size; ++j) {
    const int32_t* end = cliques_.end(family[j]);
    const int32_t* from = tail(family[j], made_by);
    units += static_cast<uint64_t>(end - from);
    for (const int32_t* p = from; p != end; ++p)
      if (!in_set_[*p] && count_[*p]++ == 0) proteins.push_back(*p);
  }
  std::sort(proteins.begin(), proteins.end());
  level.start.assign(1, 0);
  std::size_t kept = 0;
  for (int32_t p : proteins) {
    if (count_[p] >= 2) {
      slot_[p] = static_cast<int32_t>(kept);
      proteins[kept++] = p;
      level.start.push_back(level.start.back() + static_cast<std::size_t>(count_[p]));
    }
    count_[p] = 0;
  }
  proteins.resize(kept);
  level.cliques.resize(level.start.back());
  level.fill.assign(level.start.begin(), level.start.end() - 1);
  for (std::size_t j = 0; j < size; ++j) {
    const int32_t* end = cliques_.end(family[j]);
    const int32_t* from = tail(family[j], made_by);
    units += static_cast<uint64_t>(end - from);
    for (const int32_t* p = from; p != end; ++p)
      if (slot_[*p] >= 0) level.cliques[level.fill[slot_[*p]]++] = family[j];
  }
  for (int32_t p : proteins) slot_[p] = -1;
  return units;
}

// Collects in level.added the proteins outside the set held by every clique
// of `family` (the family of protein q); false when one of them comes before
// q, so that this closed set belongs to another branch.
bool SharedSetTree::closure_is_new(Level& level, int32_t q, const int32_t* family,
                                   std::size_t size, uint64_t& units) {
  std::vector<int32_t>& added = level.added;
  added.clear();
  for (std::size_t j = 0; j < size; ++j) {
    units += static_cast<uint64_t>(cliques_.size(family[j]));
    for (const int32_t* p = cliques_.begin(family[j]); p != cliques_.end(family[j]); ++p)
      if (!in_set_[*p] && count_[*p]++ == 0) added.push_back(*p);
  }
  bool is_new = true;
  std::size_t kept = 0;
  for (int32_t p : added) {
    if (count_[p] == static_cast<int32_t>(size)) {
      if (p < q) is_new = false;
      added[kept++] = p;
    }
    count_[p] = 0;
  }
  added.resize(kept);
  return is_new;
}

// Links each pair of the family not yet joined at the smaller clique's size
// less one, by the number of proteins it shares. Returns the units of work.
uint64_t SharedSetTree::compare_pairs(const int32_t* family, std::size_t size) {
  uint64_t units = 0;
  for (std::size_t a = 0; a < size; ++a) {
    for (std::size_t b = a + 1; b < size; ++b) {
      ++units;
      // Cliques are numbered largest first: family[b] is the smaller.
      const int32_t top = cliques_.size(family[b]) - 1;
      if (forests_.joined(top, family[a], family[b])) continue;
      units += static_cast<uint64_t>(cliques_.size(family[a]) + cliques_.size(family[b]));
      const int32_t* x = cliques_.begin(family[a]);
      const int32_t* y = cliques_.begin(family[b]);
      const int32_t* x_end = cliques_.end(family[a]);
      const int32_t* y_end = cliques_.end(family[b]);
      int32_t shared = 0;
      while (x != x_end && y != y_end) {
        if (*x < *y) ++x;
        else if (*y < *x) ++y;
        else shared += budget_.is_cut(*x) ? 0 : 1, ++x, ++y;
      }
      if (shared >= 2) forests_.link(std::min(shared, top), family[a], family[b]);
    }
  }
  return units;
}

// Whether every two cliques of the family are already joined at the
// smaller one's size less one, the highest threshold at which anything
// below this set could join them.
bool SharedSetTree::joined_everywhere(const int32_t* family, std::size_t size) {
  // Sizes fall along the family, so joining each clique to the first at its
  // own top threshold joins every pair at theirs.
  for (std::size_t j = 1; j < size; ++j)
    if (!forests_.joined(cliques_.size(family[j]) - 1, family[0], family[j])) return false;
  return true;
}

}  // namespace

SharedSetCounts link_shared_sets(const CliqueList& cliques, int32_t protein_count,
                             ThresholdForests& forests, ProteinBudget& budget,
                             const SharedSetTuning& tuning) {
  return SharedSetTree(cliques, protein_count, forests, budget, tuning).run();
}

}  // namespace finder
