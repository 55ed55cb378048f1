// The work allowed around each protein (-t): the search for the maximal
// cliques that start from it, and relating the cliques that hold it to the
// others. Work is counted in units, never timed, so that the same network is
// cut at the same place on every machine and under any load:
//   - one step of the clique search (one node of its search tree) costs
//     kSearchStepWork units, charged to the protein the search starts from;
//   - relating a clique to each later clique that shares a protein with it
//     costs one unit per such clique, charged to that shared protein.
// -t SECONDS allows SECONDS x kWorkPerSecond units per protein. A protein
// whose account runs over is cut: its remaining work is skipped and the
// results are incomplete.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace finder {

class ProteinBudget {
 public:
  // Units of work that one second of -t allows: about what this program does
  // in a second on a 2020s machine, and far above the work around any protein
  // of real interaction networks.
  static constexpr double kWorkPerSecond = 1e9;
  // Units of one step of the clique search (a step costs about a hundred
  // times as much as one clique met while relating cliques).
  static constexpr uint64_t kSearchStepWork = 100;

  // `seconds` per protein; 0 or less means no limit.
  ProteinBudget(int32_t protein_count, double seconds)
      : limit_(seconds > 0 ? static_cast<uint64_t>(std::ceil(seconds * kWorkPerSecond)) : 0),
        spent_(protein_count, 0),
        cut_(protein_count, false) {}

  bool limited() const { return limit_ > 0; }
  // Units still allowed for `protein` (only meaningful when limited).
  uint64_t remaining(int32_t protein) const {
    return spent_[protein] < limit_ ? limit_ - spent_[protein] : 0;
  }
  // Adds to the protein's account; cuts it once the account exceeds the limit.
  void charge(int32_t protein, uint64_t units) {
    spent_[protein] += units;
    if (limited() && spent_[protein] > limit_) cut_[protein] = true;
  }
  void cut(int32_t protein) { cut_[protein] = true; }
  bool is_cut(int32_t protein) const { return cut_[protein]; }
  // Units charged to `protein` so far.
  uint64_t spent(int32_t protein) const { return spent_[protein]; }
  // The cut proteins, ascending.
  std::vector<int32_t> cut_proteins() const {
    std::vector<int32_t> cut;
    for (int32_t p = 0; p < static_cast<int32_t>(cut_.size()); ++p)
      if (cut_[p]) cut.push_back(p);
    return cut;
  }

 private:
  uint64_t limit_;               // units allowed per protein; 0: unlimited
  std::vector<uint64_t> spent_;  // units used so far, per protein
  std::vector<bool> cut_;        // whether the protein's work was cut short
};

}  // namespace finder
