/*
 * Bounds what a pass over a row could change in a block of columns, or in a group of blocks, so
 * that it can be ruled out without reading its cells. One of the two build functions runs first
 * for a problem; each phase then begins with start_phase, followed by pass_read after slacks are
 * lowered and labels_moved after labels change. A bound may be looser than the truth, which costs
 * extra reading, but a tighter one would change the result.
 */
#include "alignment/assignment/block_bounds.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/split_work.hpp"

namespace {

// The float nearest to x, or the next one up when that is below x.
float rounded_up(double x) {
  // Rounding to nearest can land below x, and a maximum that is too small would let a block be
  // skipped that a pass could change. For 0.7 the nearest float is about 0.69999999, so the next
  // one up, about 0.70000005, is returned.
  float f = static_cast<float>(x);
  if (static_cast<double>(f) < x) f = std::nextafter(f, std::numeric_limits<float>::infinity());
  return f;
}

// Whether a score keeps labels and bounds finite.
bool bounded_score(double x) { return std::fabs(x) <= BlockBounds::kLargestScore; }

}  // namespace

bool BlockBounds::build(const ScoreRows& rows, int32_t n_rows, int32_t n_cols, int32_t n) {
  // With zero blocks built() is false, and it stays so when a bad score makes the build return
  // early.
  n_blocks_ = 0;
  const int32_t n_blocks = (n + kBlock - 1) / kBlock;
  const int32_t n_supers = (n_blocks + kBlocksPerSuper - 1) / kBlocksPerSuper;
  row_max_.assign(static_cast<size_t>(n_rows) * n_blocks, 0.0f);
  super_max_.assign(static_cast<size_t>(n_rows) * n_supers, 0.0f);
  bool fine[2] = {true, true};
  meridox::split_in_two(n_rows, static_cast<int64_t>(n_rows) * n_cols,
                        [&](int half, int64_t first, int64_t last) {
    for (auto r = static_cast<int32_t>(first); r < last && fine[half]; ++r) {
      const double* scores = rows.row(r);
      if (scores == nullptr) continue;  // a filler row: every maximum stays 0
      float* maxima = row_max_.data() + static_cast<size_t>(r) * n_blocks;
      for (int32_t b = 0; b < n_blocks; ++b) {
        const int32_t from = b * kBlock;
        // With 20 real columns and side 40, block 1 reads columns 16 to 19 and starts from 0 for
        // its filler; block 2 gets an end below its start, reads nothing and keeps 0.
        const int32_t to = std::min(from + kBlock, n_cols);
        // Filler columns in the block score 0.
        double most = std::min(from + kBlock, n) > std::max(from, n_cols)
                          ? 0.0
                          : -std::numeric_limits<double>::infinity();
        for (int32_t c = from; c < to; ++c) {
          fine[half] &= bounded_score(scores[c]);
          most = scores[c] > most ? scores[c] : most;
        }
        maxima[b] = rounded_up(most);
      }
      float* super = super_max_.data() + static_cast<size_t>(r) * n_supers;
      for (int32_t s = 0; s < n_supers; ++s) {
        const int32_t last_block = std::min((s + 1) * kBlocksPerSuper, n_blocks);
        super[s] = *std::max_element(maxima + s * kBlocksPerSuper, maxima + last_block);
      }
    }
  });
  if (!fine[0] || !fine[1]) {
    row_max_ = {};
    super_max_ = {};
    return false;
  }
  size_columns(n, n_rows);
  return true;
}

bool BlockBounds::build_for_index(const NonzeroIndex& index, int32_t n) {
  n_blocks_ = 0;
  const int64_t cells = n > 0 ? index.end(n - 1) : 0;
  for (int64_t k = 0; k < cells; ++k) {
    if (!bounded_score(index.values()[k])) return false;
  }
  row_max_ = {};
  super_max_ = {};
  size_columns(n, 0);
  return true;
}

void BlockBounds::size_columns(int32_t n, int32_t n_maxed_rows) {
  n_blocks_ = (n + kBlock - 1) / kBlock;
  n_supers_ = (n_blocks_ + kBlocksPerSuper - 1) / kBlocksPerSuper;
  n_maxed_rows_ = n_maxed_rows;
  least_label_.assign(n_blocks_, 0.0);
  most_slack_.assign(n_blocks_, 0.0);
  super_least_label_.assign(n_supers_, 0.0);
  super_most_slack_.assign(n_supers_, 0.0);
}

void BlockBounds::settle_block(int32_t b, const double* col_label, const double* slack,
                               const uint8_t* in_tree) {
  const int32_t from = b * kBlock;
  const int32_t to = std::min(from + kBlock, col_end_);
  double least = std::numeric_limits<double>::infinity();
  double most = -std::numeric_limits<double>::infinity();
  for (int32_t c = from; c < to; ++c) {
    least = std::min(least, col_label[c]);
    // A block whose columns are all in the tree ends at minus infinity, so no finite bound is
    // below it and only the test for tight columns can keep it from being skipped.
    if (!in_tree[c]) most = std::max(most, slack[c]);
  }
  least_label_[b] = least;
  most_slack_[b] = most;
}

// Blocks past the phase's columns are included with whatever they last held. Extra values can only
// lower the least label or raise the most slack, so the result still bounds the blocks in use.
void BlockBounds::settle_super(int32_t s) {
  const int32_t first = s * kBlocksPerSuper;
  const int32_t last = std::min(first + kBlocksPerSuper, n_blocks_);
  super_least_label_[s] = *std::min_element(least_label_.begin() + first, least_label_.begin() + last);
  super_most_slack_[s] = *std::max_element(most_slack_.begin() + first, most_slack_.begin() + last);
}

void BlockBounds::start_phase(const double* col_label, const double* slack, const uint8_t* in_tree,
                              int32_t col_end) {
  col_end_ = col_end;
  const int32_t blocks = (col_end + kBlock - 1) / kBlock;
  for (int32_t b = 0; b < blocks; ++b) settle_block(b, col_label, slack, in_tree);
  for (int32_t s = 0; s * kBlocksPerSuper < blocks; ++s) settle_super(s);
}

void BlockBounds::pass_read(const double* slack, const uint8_t* in_tree, int32_t from, int32_t to) {
  if (from >= to) return;
  const int32_t first = from / kBlock;
  const int32_t last = (to - 1) / kBlock;
  // Whole blocks are read again even when the pass covered part of them, since a bound must hold
  // for the full block: columns 20 to 39 refresh blocks 1 and 2, from column 16 on.
  for (int32_t b = first; b <= last; ++b) {
    const int32_t start = b * kBlock;
    const int32_t end = std::min(start + kBlock, col_end_);
    // Without branches: tree columns count as -infinity.
    double most = -std::numeric_limits<double>::infinity();
    for (int32_t c = start; c < end; ++c) {
      const double value = in_tree[c] ? -std::numeric_limits<double>::infinity() : slack[c];
      most = value > most ? value : most;
    }
    most_slack_[b] = most;
  }
  for (int32_t s = first / kBlocksPerSuper; s <= last / kBlocksPerSuper; ++s) {
    const int32_t lo = s * kBlocksPerSuper;
    const int32_t hi = std::min(lo + kBlocksPerSuper, n_blocks_);
    super_most_slack_[s] = *std::max_element(most_slack_.begin() + lo, most_slack_.begin() + hi);
  }
}

void BlockBounds::labels_moved(const double* col_label, const int32_t* tree_cols,
                               int32_t n_tree_cols, double delta) {
  const int32_t blocks = (col_end_ + kBlock - 1) / kBlock;
  for (int32_t b = 0; b < blocks; ++b) most_slack_[b] -= delta;
  // Subtracting the same delta on both levels keeps each super-block's bound at or above its
  // blocks' bounds, as rounding is monotonic, so no new search is needed.
  for (int32_t s = 0; s * kBlocksPerSuper < blocks; ++s) super_most_slack_[s] -= delta;
  for (int32_t k = 0; k < n_tree_cols; ++k) {
    const int32_t c = tree_cols[k];
    const int32_t b = c / kBlock;
    const int32_t s = b / kBlocksPerSuper;
    // The labels must already have moved when this runs. If the least is 2 and its tree column
    // rises to 5, the bound stays 2, low but valid, until the next start_phase.
    least_label_[b] = std::min(least_label_[b], col_label[c]);
    super_least_label_[s] = std::min(super_least_label_[s], col_label[c]);
  }
}
