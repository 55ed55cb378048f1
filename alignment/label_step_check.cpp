#include "alignment/label_step_check.hpp"

#include "common/split_work.hpp"

double largest_cell(const double* cells, std::size_t count) {
  double largest = 0.0;
  for (std::size_t k = 0; k < count; ++k) largest = cells[k] > largest ? cells[k] : largest;
  return largest;
}

// A dense table's rows are looked at on both cores, each a fixed half.
double largest_cell(const PairScores& table) {
  double largest[2] = {0.0, 0.0};
  meridox::split_in_two(table.rows(), table.held(), [&](int half, int64_t first, int64_t last) {
    for (auto i = static_cast<int32_t>(first); i < last; ++i) {
      table.for_each_cell(i, [&](int32_t, double v) {
        largest[half] = v > largest[half] ? v : largest[half];
      });
    }
  });
  return largest[0] > largest[1] ? largest[0] : largest[1];
}
