// The time allowed for the work around each protein (-t): the search for the
// maximal cliques that start from it, and relating those cliques to the
// others. A protein whose account runs over is cut: its remaining work is
// skipped and the results are incomplete.
#pragma once

#include <cstdint>
#include <vector>

namespace finder {

class ProteinBudget {
 public:
  // `seconds` per protein; 0 or less means no limit.
  ProteinBudget(int32_t protein_count, double seconds)
      : seconds_(seconds), spent_(seconds > 0 ? protein_count : 0, 0.0),
        cut_(protein_count, false) {}

  bool limited() const { return seconds_ > 0; }
  double seconds() const { return seconds_; }
  // Seconds still allowed for `protein` (only meaningful when limited).
  double remaining(int32_t protein) const { return seconds_ - spent_[protein]; }
  // Adds to the protein's account; cuts it once the account exceeds the limit.
  void charge(int32_t protein, double seconds) {
    if (!limited()) return;
    spent_[protein] += seconds;
    if (spent_[protein] > seconds_) cut_[protein] = true;
  }
  void cut(int32_t protein) { cut_[protein] = true; }
  bool is_cut(int32_t protein) const { return cut_[protein]; }
  // The cut proteins, ascending.
  std::vector<int32_t> cut_proteins() const {
    std::vector<int32_t> cut;
    for (int32_t p = 0; p < static_cast<int32_t>(cut_.size()); ++p)
      if (cut_[p]) cut.push_back(p);
    return cut;
  }

 private:
  double seconds_;             // allowance per protein; 0 or less: unlimited
  std::vector<double> spent_;  // seconds used so far, per protein (empty when unlimited)
  std::vector<bool> cut_;      // whether the protein's work was cut short
};

}  // namespace finder
