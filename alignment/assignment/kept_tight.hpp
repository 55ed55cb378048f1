// KeptTight: the tight columns CHungarian finds for a row that joins the tree
// in the scan for zero slacks after a label update, when it lowers the slacks
// at once. The labels stay put until the row is expanded, so these are the
// tight columns it finds then; its expansion takes them from here instead of
// reading the row again. A row with more than kMost of them is not kept.
#pragma once

#include <cstdint>
#include <vector>

class KeptTight {
 public:
  static constexpr int32_t kMost = 64;

  // Room for a problem of side n; no row kept.
  void resize(int32_t n) {
    first_.assign(n, -1);
    last_.assign(n, -1);
  }
  // Starts a new scan: the columns kept so far are dropped.
  void clear() { cols_.clear(); }
  // Keeps `row`'s tight columns found[0, count), ascending.
  void keep(int32_t row, const int32_t* found, int32_t count) {
    if (count > kMost) {
      first_[row] = -1;
      return;
    }
    first_[row] = static_cast<int32_t>(cols_.size());
    cols_.insert(cols_.end(), found, found + count);
    last_[row] = static_cast<int32_t>(cols_.size());
  }

  // Whether row's columns were kept in the latest scan that added it.
  bool kept(int32_t row) const { return first_[row] >= 0; }
  // Its columns: [begin(row), end(row)).
  const int32_t* begin(int32_t row) const { return cols_.data() + first_[row]; }
  const int32_t* end(int32_t row) const { return cols_.data() + last_[row]; }

 private:
  std::vector<int32_t> cols_;   // the kept columns of every row
  std::vector<int32_t> first_;  // row r's: cols_[first_[r], last_[r]), or first_[r] == -1
  std::vector<int32_t> last_;
};
