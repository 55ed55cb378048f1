#include "alignment/result_filter.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "driver/state/run_state.hpp"

namespace {

constexpr int32_t kNone = std::numeric_limits<int32_t>::max();

// For each protein, the ascending positions of the final entries that hold it
// on one side; the first of them is the entry a lookup finds first.
class EntryIndex {
 public:
  explicit EntryIndex(std::size_t num_proteins) : at_(num_proteins) {}

  int32_t first(int32_t protein) const {
    const IdList& list = at_[protein];
    return list.empty() ? kNone : list.front();
  }
  void add(int32_t protein, int32_t entry) {
    IdList& list = at_[protein];
    list.insert(std::lower_bound(list.begin(), list.end(), entry), entry);
  }
  void remove(int32_t protein, int32_t entry) {
    IdList& list = at_[protein];
    list.erase(std::lower_bound(list.begin(), list.end(), entry));
  }

 private:
  std::vector<IdList> at_;  // positions of each protein's entries, ascending
};

// One more than the largest id of the two lists.
std::size_t id_bound(const IdList& ids, const IdList& more) {
  int32_t top = -1;
  for (int32_t id : ids) top = std::max(top, id);
  for (int32_t id : more) top = std::max(top, id);
  return static_cast<std::size_t>(top + 1);
}

}  // namespace

void filter_results() {
  EntryIndex by_a(id_bound(core_g1, aln1));
  EntryIndex by_b(id_bound(core_g2, aln2));
  for (std::size_t j = 0; j < aln1.size(); ++j) {
    by_a.add(aln1[j], static_cast<int32_t>(j));
    by_b.add(aln2[j], static_cast<int32_t>(j));
  }
  for (std::size_t k = 0; k < core_g1.size(); ++k) {
    const int32_t a = core_g1[k];
    const int32_t b = core_g2[k];
    const double s = score[k];
    const int32_t j = std::min(by_a.first(a), by_b.first(b));
    if (j == kNone) {
      const auto entry = static_cast<int32_t>(aln1.size());
      aln1.push_back(a);
      aln2.push_back(b);
      scores.push_back(s);
      by_a.add(a, entry);
      by_b.add(b, entry);
      continue;
    }
    if (!(s > scores[j])) continue;
    scores[j] = s;
    if (aln1[j] == a && aln2[j] != b) {
      by_b.remove(aln2[j], j);
      aln2[j] = b;
      by_b.add(b, j);
    } else if (aln1[j] != a && aln2[j] == b) {
      by_a.remove(aln1[j], j);
      aln1[j] = a;
      by_a.add(a, j);
    }
  }
}
