/*
 * Carries out the passes over the columns of an assignment problem: a row's label and scores are
 * set against the column labels, slacks are updated where asked, and tight columns are listed in
 * ascending order. The same operations exist in a plain, an AVX2 and an AVX-512 form, each
 * gathered in one table of function pointers. slack_pass_form starts at the widest form the
 * processor supports, and slack_passes turns a form into its table. The vector forms add and
 * subtract in the same order as the plain one, so that their values round alike.
 */
#include "alignment/assignment/slack_passes.hpp"

#include "alignment/assignment/assignment.hpp"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Gates all the vector code below. Without it only the plain table is compiled, and slack_passes
// returns that table whatever form is asked for.
#define MERIDOX_X86_PASSES 1
#endif

namespace {

// What a pass does to the slacks: kSet overwrites slack and slack_row in its range, kLower writes
// them only where this row gives a lower value, and kKeep leaves both alone and only lists tight
// columns.
enum class Use { kSet, kLower, kKeep };

// ---------------------------------------------------------------- plain

// One column of a pass: the reference for every vector form.
template <Use kUse, bool kScored>
inline int32_t plain_column(const SlackRow& r, const SlackColumns& k, int32_t c, int32_t* tight,
                            int32_t count) {
  const double cost = kScored ? r.scores[c] : 0.0;
  // The label sum is formed before the cost is taken off, and tightness is judged on the sum, not
  // on the difference. The vector forms repeat this order; adding in another order could round
  // differently and change which columns count as tight.
  const double sum = r.label + k.label[c];
  const double value = sum - cost;
  if constexpr (kUse == Use::kSet) {
    k.slack[c] = value;
    k.slack_row[c] = r.row;
  } else if constexpr (kUse == Use::kLower) {
    if (assignment::lowers(value, k.slack[c])) {
      k.slack[c] = value;
      k.slack_row[c] = r.row;
    }
  }
  // The column is stored unconditionally and kept only if the count moves on, which avoids a
  // branch on the data. With columns 4, 5, 6 and only 5 tight, 4 is written to tight[0], 5
  // replaces it, and 6 lands in tight[1] beyond the final count of 1. So tight needs room for one
  // entry per column of the range, even when few are tight.
  tight[count] = c;
  return count + assignment::tight(cost, sum);
}

template <Use kUse, bool kScored>
int32_t plain_range(const SlackRow& r, const SlackColumns& k, int32_t from, int32_t to,
                    int32_t* tight, int32_t count) {
  for (int32_t c = from; c < to; ++c) count = plain_column<kUse, kScored>(r, k, c, tight, count);
  return count;
}

template <Use kUse>
int32_t plain_pass(const SlackRow& r, const SlackColumns& k, int32_t from, int32_t to,
                   int32_t* tight) {
  // A null score pointer is a filler row, whose costs are all 0. Choosing the template here
  // settles that once per pass instead of once per column.
  return r.scores ? plain_range<kUse, true>(r, k, from, to, tight, 0)
                  : plain_range<kUse, false>(r, k, from, to, tight, 0);
}

// Whether a screened pass leaves block b unread on its bounds alone.
template <Use kUse>
inline bool block_left_unread(const SlackRow& r, const ScreenBlocks& s, int32_t b) {
  // The bound is the least value the block can give: its smallest label with its largest score. It
  // holds only while least_label is not above any label of the block and row_max not below any of
  // its scores. With row label 5, least label 1 and row maximum 4 the bound is 2: above 0, so no
  // column is tight, and with a most_slack of 1.5 no slack can fall either. With a most_slack of 3
  // the block has to be looked at.
  const double bound = (r.label + s.least_label[b]) - static_cast<double>(s.row_max[b]);
  return bound > 0.0 && (kUse == Use::kKeep || !(bound < s.most_slack[b]));
}

// The blocks of [first, last) a screened pass leaves unread on their bounds
// alone, as bits from first.
template <Use kUse>
inline uint32_t blocks_left_unread(const SlackRow& r, const ScreenBlocks& s, int32_t first,
                                   int32_t last) {
  uint32_t unread = 0;
  // The result has 32 bits, so a caller may pass at most 32 blocks.
  for (int32_t b = first; b < last; ++b)
    unread |= static_cast<uint32_t>(block_left_unread<kUse>(r, s, b)) << (b - first);
  return unread;
}

// Whether a screened pass must read the columns [lo, hi) of block b: some
// column may change. A lowering pass sets the largest slack of a whole
// block afresh.
template <Use kUse>
inline bool plain_block_may_change(const SlackRow& r, const SlackColumns& k, const ScreenBlocks& s,
                                   int32_t lo, int32_t hi, int32_t b) {
  const double top = s.row_max[b];
  bool may = false;
  double most = -__builtin_inf();
  for (int32_t c = lo; c < hi; ++c) {
    // Each column's own label replaces the block's least one, so this bound is at least as high as
    // the one in block_left_unread and can spare blocks that the first test let through. The
    // scores themselves are still not touched.
    const double bound = (r.label + k.label[c]) - top;
    // Written as a negated test so that a NaN bound counts as a possible change and the block is
    // read. The loop does not stop at the first such column, because the largest slack needs all
    // of them.
    may |= !(bound > 0.0 && (kUse == Use::kKeep || !(bound < k.slack[c])));
    most = k.slack[c] > most ? k.slack[c] : most;
  }
  // A range that covers only part of the block has not seen all its slacks, so it must leave
  // most_slack alone. The value is taken before the block is read; the read can only lower slacks,
  // so it remains an upper bound.
  if (kUse == Use::kLower && hi - lo == SlackPasses::kScreenBlock) s.most_slack[b] = most;
  return may;
}

template <Use kUse>
int32_t plain_screened(const SlackRow& r, const SlackColumns& k, const ScreenBlocks& s,
                       int32_t from, int32_t to, int32_t* tight) {
  constexpr int32_t kBlock = SlackPasses::kScreenBlock;
  int32_t count = 0;
  for (int32_t b = from / kBlock; b * kBlock < to; ++b) {
    // The first and last blocks may stick out of the range, so their columns are clipped to it.
    // The block bounds still hold for a part of a block.
    const int32_t lo = std::max(from, b * kBlock), hi = std::min(to, (b + 1) * kBlock);
    // The test on the block's bounds comes first because it reads one entry per block; only blocks
    // that fail it have their labels and slacks gone through.
    if (!block_left_unread<kUse>(r, s, b) && plain_block_may_change<kUse>(r, k, s, lo, hi, b))
      count = plain_range<kUse, true>(r, k, lo, hi, tight, count);
  }
  return count;
}

double plain_least_outside(const SlackColumns& k, int32_t to, double bound) {
  // Starting from the bound means that an empty range, or one wholly inside the tree, gives the
  // bound back.
  double least = bound;
  for (int32_t c = 0; c < to; ++c) {
    if (!k.in_tree[c]) least = assignment::least_slack(least, k.slack[c]);
  }
  return least;
}

void plain_lower_outside(const SlackColumns& k, int32_t to, double delta) {
  for (int32_t c = 0; c < to; ++c) {
    if (!k.in_tree[c]) k.slack[c] -= delta;
  }
}

int32_t plain_next_zero_outside(const SlackColumns& k, int32_t from, int32_t to) {
  for (int32_t c = from; c < to; ++c) {
    // Either sign of zero matches. A result equal to the end of the range means that there is
    // none.
    if (!k.in_tree[c] && k.slack[c] == 0.0) return c;
  }
  return to;
}

int32_t plain_lower_to_candidate(const SlackColumns& k, const ScanNotes& notes, int32_t from,
                                 int32_t to, double delta) {
  for (int32_t c = from; c < to; ++c) {
    if (k.in_tree[c]) continue;
    // Lowering and testing go together, so the returned column is already lowered while those
    // after it are not. With delta 2 and slacks 5, 2, 7 outside the tree, no notes and high
    // labels, the slacks become 3, 0, 7 and the second column is returned. A scan that goes on
    // must start one column later, or that column is lowered twice.
    k.slack[c] -= delta;
    // The last test is the value a cell of cost 0 would have under the least label. It is negated
    // so that a NaN also stops the scan.
    if (k.slack[c] == 0.0 || notes.noted[c] || !(notes.least_label + k.label[c] - 0.0 > 0.0)) return c;
  }
  return to;
}

// The least of the slacks outside the tree, found in any order, as the plain
// scan would leave it. Without NaNs that scan keeps the least value, or the
// bound when every slack is above it; among equal values it keeps the last,
// and equal values differ only in the sign of a zero, so a least value of
// zero is taken from the last column that holds one.
double settle_least(const SlackColumns& k, int32_t to, double bound, double least) {
  if (least > bound) return bound;
  // For slacks 3, 0.0, -0.0 outside the tree and a bound of 5, the least compares equal to zero
  // and the backward search returns the -0.0 of the last column.
  if (least != 0.0) return least;
  for (int32_t c = to - 1; c >= 0; --c) {
    if (!k.in_tree[c] && k.slack[c] == 0.0) return k.slack[c];
  }
  return least;
}

// The entries are positional and must follow the order of the fields in SlackPasses. The first
// three share one signature, as do the two screened ones, so a swap among them would still
// compile. There is no screened kSet pass, since setting has to write every column of its range.
constexpr SlackPasses kPlain = {"plain",
                                plain_pass<Use::kSet>,
                                plain_pass<Use::kLower>,
                                plain_pass<Use::kKeep>,
                                plain_screened<Use::kLower>,
                                plain_screened<Use::kKeep>,
                                plain_least_outside,
                                plain_lower_outside,
                                plain_next_zero_outside,
                                plain_lower_to_candidate};

#ifdef MERIDOX_X86_PASSES

// The score rows of a large problem come from memory far beyond the caches,
// and a pass over one row is too short for the processor's own prefetching
// to get going: the passes ask for the cells some 4 KB ahead, one cache line
// of 8 cells at a time, and for the first 4 KB of a row at once.
constexpr int32_t kPrefetchAhead = 512;

// Asks for one address in every 8 cells, at most 64 of them. For a range from 0 to 1000 that
// covers cells 0 to 511, and prefetch_ahead takes over from cell 512.
inline void prefetch_head(const double* scores, int32_t from, int32_t to) {
  const int32_t end = to - from < kPrefetchAhead ? to : from + kPrefetchAhead;
  for (int32_t c = from; c < end; c += 8) _mm_prefetch(reinterpret_cast<const char*>(scores + c), _MM_HINT_T0);
}

inline void prefetch_ahead(const double* scores, int32_t c, int32_t to) {
  // Stops once the address would reach the end of the range: with an end of 1000, column 480 asks
  // for cell 992 and column 488 asks for nothing.
  if (to - c > kPrefetchAhead)
    _mm_prefetch(reinterpret_cast<const char*>(scores + c + kPrefetchAhead), _MM_HINT_T0);
}

// The screened passes screen kScreenChunk blocks at a time, asking for the
// cells of those they must read, and read them kScreenLag chunks later: the
// cells arrive meanwhile.
constexpr int32_t kScreenChunk = 32;
// The lag sets the length of the queue in screened_pass. With 2, the blocks chosen in one chunk
// are read after the second chunk following it has been screened.
constexpr int32_t kScreenLag = 2;

// A block need not start on a cache line, so its last cell is asked for as well. In a clipped
// block the second address may lie past its end, which is harmless because a prefetch does not
// fault.
inline void prefetch_block(const double* scores, int32_t lo, int32_t hi) {
  _mm_prefetch(reinterpret_cast<const char*>(scores + lo), _MM_HINT_T0);
  _mm_prefetch(reinterpret_cast<const char*>(scores + lo + 8), _MM_HINT_T0);
  _mm_prefetch(reinterpret_cast<const char*>(scores + hi - 1), _MM_HINT_T0);
}

// A screened pass over [from, to), chunk by chunk: unread(first, last)
// gives the blocks of [first, last) its bounds leave unread (bit b - first),
// may_change(lo, hi, b) screens the columns [lo, hi) of block b within the
// range, read(lo, hi, b, count) reads them. Blocks are read in column order;
// the decisions are gathered as bits, so that a mix of read and unread
// blocks costs no mispredicted branches.
template <typename Unread, typename MayChange, typename Read>
inline int32_t screened_pass(const SlackRow& r, int32_t from, int32_t to, Unread unread,
                             MayChange may_change, Read read) {
  constexpr int32_t kBlock = SlackPasses::kScreenBlock;
  int32_t count = 0;
  auto lo_of = [&](int32_t b) { return std::max(from, b * kBlock); };
  auto hi_of = [&](int32_t b) { return std::min(to, (b + 1) * kBlock); };
  auto read_wanted = [&](int32_t first, uint32_t wanted) {
    // Clearing the lowest set bit each time visits the blocks in ascending order: with first 32
    // and bits 1010, blocks 33 and 35 are read. The tight list relies on this order.
    for (; wanted != 0; wanted &= wanted - 1) {
      const int32_t b = first + __builtin_ctz(wanted);
      count = read(lo_of(b), hi_of(b), b, count);
    }
  };
  const int32_t end_block = (to + kBlock - 1) / kBlock;
  // The blocks of the kScreenLag chunks before, to be read, oldest first.
  int32_t pending_first[kScreenLag] = {};
  // Starts with no bits set, so the first kScreenLag turns of the loop find nothing to read.
  uint32_t pending[kScreenLag] = {};
  for (int32_t first = from / kBlock; first < end_block; first += kScreenChunk) {
    const int32_t last = std::min(first + kScreenChunk, end_block);
    // Shifting a 32-bit value by 32 is undefined, hence the separate case for a full chunk. A last
    // chunk of 5 blocks gives 11111.
    const uint32_t all = last - first == 32 ? ~0u : (1u << (last - first)) - 1;
    uint32_t wanted = 0;
    for (uint32_t screen = all & ~unread(first, last); screen != 0; screen &= screen - 1) {
      const int32_t b = first + __builtin_ctz(screen);
      // Screening a block some chunks before reading it is sound because its slacks are touched
      // only by its own read, and each block is read at most once in a pass.
      wanted |= static_cast<uint32_t>(may_change(lo_of(b), hi_of(b), b)) << (b - first);
    }
    for (uint32_t ask = wanted; ask != 0; ask &= ask - 1) {
      const int32_t b = first + __builtin_ctz(ask);
      prefetch_block(r.scores, lo_of(b), hi_of(b));
    }
    // The oldest chunk is read before the queue shifts. With chunks starting at blocks 0, 32 and
    // 64, the turn for 64 reads what was chosen in the chunk at 0.
    read_wanted(pending_first[0], pending[0]);
    for (int32_t k = 1; k < kScreenLag; ++k) {
      pending_first[k - 1] = pending_first[k];
      pending[k - 1] = pending[k];
    }
    pending_first[kScreenLag - 1] = first;
    pending[kScreenLag - 1] = wanted;
  }
  // The last chunks are still queued when the loop ends. Draining them from the oldest keeps the
  // tight columns ascending.
  for (int32_t k = 0; k < kScreenLag; ++k) read_wanted(pending_first[k], pending[k]);
  return count;
}

// ---------------------------------------------------------------- AVX2

#define MERIDOX_AVX2 __attribute__((target("avx2")))

// All ones in the lanes of the columns c..c+3 that are outside the tree.
MERIDOX_AVX2 inline __m256d avx2_outside_mask(const uint8_t* in_tree, int32_t c) {
  int32_t four;
  // Copies exactly four flag bytes, so nothing past column c + 3 is read. They are widened to 64
  // bits to match the lanes of doubles, and any non-zero flag counts as set.
  __builtin_memcpy(&four, in_tree + c, 4);
  const __m256i flags = _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(four));
  return _mm256_castsi256_pd(_mm256_cmpeq_epi64(flags, _mm256_setzero_si256()));
}

template <Use kUse, bool kScored>
MERIDOX_AVX2 int32_t avx2_range(const SlackRow& r, const SlackColumns& k, int32_t from,
                                int32_t to, int32_t* tight) {
  const __m256d label = _mm256_set1_pd(r.label);
  const __m128i row = _mm_set1_epi32(r.row);
  // Picks the low halves of the four 64-bit comparison results.
  const __m256i low_halves = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
  int32_t count = 0;
  if constexpr (kScored) prefetch_head(r.scores, from, to);
  int32_t c = from;
  for (; c + 4 <= to; c += 4) {
    if constexpr (kScored) {
      // The loop moves 4 columns at a time but a cache line holds 8 cells, so only every other
      // step asks. Starting from column 4, the steps at 4, 12 and 20 do.
      if ((c & 7) == (from & 7)) prefetch_ahead(r.scores, c, to);
    }
    const __m256d cost = kScored ? _mm256_loadu_pd(r.scores + c) : _mm256_setzero_pd();
    const __m256d sum = _mm256_add_pd(label, _mm256_loadu_pd(k.label + c));
    const __m256d value = _mm256_sub_pd(sum, cost);
    if constexpr (kUse == Use::kSet) {
      _mm256_storeu_pd(k.slack + c, value);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(k.slack_row + c), row);
    } else if constexpr (kUse == Use::kLower) {
      const __m256d slack = _mm256_loadu_pd(k.slack + c);
      // The comparison is strict and false for NaN, so on equal values the slack keeps the row it
      // already has.
      const __m256d below = _mm256_cmp_pd(value, slack, _CMP_LT_OQ);
      if (_mm256_movemask_pd(below)) {
        _mm256_storeu_pd(k.slack + c, _mm256_blendv_pd(slack, value, below));
        const __m128i rows_mask = _mm256_castsi256_si128(
            _mm256_permutevar8x32_epi32(_mm256_castpd_si256(below), low_halves));
        // The comparison mask has 64-bit lanes and the row numbers have 32 bits, so the mask is
        // narrowed first. Slack and row are written under the same lanes and cannot come apart.
        _mm_maskstore_epi32(k.slack_row + c, rows_mask, row);
      }
    }
    int bits = _mm256_movemask_pd(_mm256_cmp_pd(cost, sum, _CMP_EQ_OQ));
    while (bits) {
      tight[count++] = c + __builtin_ctz(bits);
      bits &= bits - 1;
    }
  }
  // The plain code takes the last columns, at most three, and goes on from the count so far, so
  // the tight list has no gap.
  return plain_range<kUse, kScored>(r, k, c, to, tight, count);
}

template <Use kUse>
MERIDOX_AVX2 int32_t avx2_pass(const SlackRow& r, const SlackColumns& k, int32_t from, int32_t to,
                               int32_t* tight) {
  return r.scores ? avx2_range<kUse, true>(r, k, from, to, tight)
                  : avx2_range<kUse, false>(r, k, from, to, tight);
}

// plain_block_may_change over the whole block b.
template <Use kUse>
MERIDOX_AVX2 inline bool avx2_block_may_change(const SlackRow& r, const SlackColumns& k,
                                               const ScreenBlocks& s, int32_t b) {
  const __m256d label = _mm256_set1_pd(r.label);
  const __m256d top = _mm256_set1_pd(s.row_max[b]);
  __m256d all_unchanged = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  __m256d most = _mm256_set1_pd(-__builtin_inf());
  // Covers the whole block without clipping, so it may only be called when all the block's columns
  // lie in the range.
  for (int32_t c = b * SlackPasses::kScreenBlock, end = c + SlackPasses::kScreenBlock; c < end; c += 4) {
    const __m256d bound = _mm256_sub_pd(_mm256_add_pd(label, _mm256_loadu_pd(k.label + c)), top);
    __m256d unchanged = _mm256_cmp_pd(bound, _mm256_setzero_pd(), _CMP_GT_OQ);
    if constexpr (kUse == Use::kLower) {
      const __m256d slack = _mm256_loadu_pd(k.slack + c);
      // Not-less-than, true for unordered operands, is the vector form of the plain !(bound <
      // slack).
      unchanged = _mm256_and_pd(unchanged, _mm256_cmp_pd(bound, slack, _CMP_NLT_UQ));
      most = _mm256_max_pd(most, slack);
    }
    all_unchanged = _mm256_and_pd(all_unchanged, unchanged);
  }
  if constexpr (kUse == Use::kLower) {
    double lanes[4];
    _mm256_storeu_pd(lanes, most);
    s.most_slack[b] = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
  }
  // A lane stays set only if all of its columns were unchanged; one cleared lane is enough to have
  // the block read.
  return _mm256_movemask_pd(all_unchanged) != 0xF;
}

template <Use kUse>
MERIDOX_AVX2 int32_t avx2_screened(const SlackRow& r, const SlackColumns& k, const ScreenBlocks& s,
                                   int32_t from, int32_t to, int32_t* tight) {
  auto unread = [&](int32_t first, int32_t last) MERIDOX_AVX2 {
    const __m256d label = _mm256_set1_pd(r.label);
    uint32_t bits = 0;
    int32_t b = first;
    for (; b + 4 <= last; b += 4) {
      const __m256d bound = _mm256_sub_pd(_mm256_add_pd(label, _mm256_loadu_pd(s.least_label + b)),
                                          _mm256_cvtps_pd(_mm_loadu_ps(s.row_max + b)));
      __m256d left = _mm256_cmp_pd(bound, _mm256_setzero_pd(), _CMP_GT_OQ);
      if constexpr (kUse == Use::kLower)
        left = _mm256_and_pd(left, _mm256_cmp_pd(bound, _mm256_loadu_pd(s.most_slack + b), _CMP_NLT_UQ));
      bits |= static_cast<uint32_t>(_mm256_movemask_pd(left)) << (b - first);
    }
    // The plain helper numbers its bits from b, so they are shifted into place. With 6 blocks, the
    // vector step fills bits 0 to 3 and the helper's two go to 4 and 5.
    return b < last ? bits | blocks_left_unread<kUse>(r, s, b, last) << (b - first) : bits;
  };
  auto may_change = [&](int32_t lo, int32_t hi, int32_t b) MERIDOX_AVX2 {
    // Blocks clipped by the range go to the plain screen, which handles any width and leaves their
    // most_slack as it is.
    if (hi - lo == SlackPasses::kScreenBlock) return avx2_block_may_change<kUse>(r, k, s, b);
    return plain_block_may_change<kUse>(r, k, s, lo, hi, b);
  };
  auto read = [&](int32_t lo, int32_t hi, int32_t, int32_t count) MERIDOX_AVX2 {
    // The range counts from 0, so it gets the list from its next free entry and its result is
    // added to the count.
    return count + avx2_range<kUse, true>(r, k, lo, hi, tight + count);
  };
  return screened_pass(r, from, to, unread, may_change, read);
}

MERIDOX_AVX2 double avx2_least_outside(const SlackColumns& k, int32_t to, double bound) {
  const __m256d infinity = _mm256_set1_pd(__builtin_inf());
  __m256d least = infinity;
  __m256d unordered = _mm256_setzero_pd();
  int32_t c = 0;
  for (; c + 4 <= to; c += 4) {
    // Columns in the tree count as infinity.
    const __m256d value =
        _mm256_blendv_pd(infinity, _mm256_loadu_pd(k.slack + c), avx2_outside_mask(k.in_tree, c));
    // The vector minimum returns its second operand when either is NaN, so a NaN would wipe out
    // the least value found so far in its lane. Any NaN outside the tree is noted here, and the
    // plain scan then decides the result.
    unordered = _mm256_or_pd(unordered, _mm256_cmp_pd(value, value, _CMP_UNORD_Q));
    least = _mm256_min_pd(least, value);
  }
  double lanes[4];
  _mm256_storeu_pd(lanes, least);
  double found = lanes[0];
  for (int i = 1; i < 4; ++i) found = lanes[i] < found ? lanes[i] : found;
  for (; c < to; ++c) {
    if (k.in_tree[c]) continue;
    // Only a NaN differs from itself. The leftover columns need the same fallback as the vector
    // lanes.
    if (k.slack[c] != k.slack[c]) return plain_least_outside(k, to, bound);
    if (k.slack[c] < found) found = k.slack[c];
  }
  if (_mm256_movemask_pd(unordered)) return plain_least_outside(k, to, bound);
  return settle_least(k, to, bound, found);
}

MERIDOX_AVX2 void avx2_lower_outside(const SlackColumns& k, int32_t to, double delta) {
  const __m256d step = _mm256_set1_pd(delta);
  int32_t c = 0;
  for (; c + 4 <= to; c += 4) {
    const __m256d slack = _mm256_loadu_pd(k.slack + c);
    // All four lanes are stored; those in the tree get back the value just loaded.
    _mm256_storeu_pd(k.slack + c, _mm256_blendv_pd(slack, _mm256_sub_pd(slack, step),
                                                   avx2_outside_mask(k.in_tree, c)));
  }
  for (; c < to; ++c) {
    if (!k.in_tree[c]) k.slack[c] -= delta;
  }
}

MERIDOX_AVX2 int32_t avx2_next_zero_outside(const SlackColumns& k, int32_t from, int32_t to) {
  int32_t c = from;
  for (; c + 4 <= to; c += 4) {
    const __m256d zero = _mm256_cmp_pd(_mm256_loadu_pd(k.slack + c), _mm256_setzero_pd(), _CMP_EQ_OQ);
    // Most of the work is on slacks alone: the tree flags are loaded only for a group that holds a
    // zero, which may belong to a column in the tree.
    if (!_mm256_movemask_pd(zero)) continue;
    const int hit = _mm256_movemask_pd(_mm256_and_pd(zero, avx2_outside_mask(k.in_tree, c)));
    if (hit) return c + __builtin_ctz(hit);
  }
  return plain_next_zero_outside(k, c, to);
}

MERIDOX_AVX2 int32_t avx2_lower_to_candidate(const SlackColumns& k, const ScanNotes& notes,
                                             int32_t from, int32_t to, double delta) {
  const __m256d step = _mm256_set1_pd(delta);
  const __m256d least = _mm256_set1_pd(notes.least_label);
  const __m256d zero = _mm256_setzero_pd();
  int32_t c = from;
  for (; c + 4 <= to; c += 4) {
    const __m256d outside = avx2_outside_mask(k.in_tree, c);
    const __m256d lowered = _mm256_sub_pd(_mm256_loadu_pd(k.slack + c), step);
    const __m256d bound = _mm256_sub_pd(_mm256_add_pd(least, _mm256_loadu_pd(k.label + c)), zero);
    // Lanes no deferred row may give 0 or less, whose slack is not 0.
    const __m256d quiet = _mm256_and_pd(
        avx2_outside_mask(notes.noted, c),
        _mm256_and_pd(_mm256_cmp_pd(lowered, zero, _CMP_NEQ_UQ), _mm256_cmp_pd(bound, zero, _CMP_GT_OQ)));
    // The mask helper applied to notes.noted gives the lanes without a note. A hit is a lane
    // outside the tree that is not quiet, which matches the three stopping tests of the plain
    // form.
    const int hits = _mm256_movemask_pd(_mm256_andnot_pd(quiet, outside));
    if (hits == 0) {
      _mm256_maskstore_pd(k.slack + c, _mm256_castpd_si256(outside), lowered);
      continue;
    }
    // Nothing of this group has been stored yet, so the plain form can start again at c, lower the
    // columns up to the candidate once and leave the rest. Storing before this test would lower
    // them twice.
    return plain_lower_to_candidate(k, notes, c, to, delta);
  }
  return plain_lower_to_candidate(k, notes, c, to, delta);
}

constexpr SlackPasses kAvx2 = {"avx2",
                               avx2_pass<Use::kSet>,
                               avx2_pass<Use::kLower>,
                               avx2_pass<Use::kKeep>,
                               avx2_screened<Use::kLower>,
                               avx2_screened<Use::kKeep>,
                               avx2_least_outside,
                               avx2_lower_outside,
                               avx2_next_zero_outside,
                               avx2_lower_to_candidate};

// ---------------------------------------------------------------- AVX-512

#define MERIDOX_AVX512 __attribute__((target("avx512f,avx512vl,avx512bw,avx512dq")))

// The columns of c..c+7 that are live (below `to`) and outside the tree.
MERIDOX_AVX512 inline __mmask8 avx512_outside(const uint8_t* in_tree, int32_t c, __mmask8 live) {
  // Lanes outside the mask are not read from memory, so the last group may reach past the end of
  // the flags.
  const __m128i flags = _mm_maskz_loadu_epi8(live, in_tree + c);
  return static_cast<__mmask8>(_mm_mask_cmpeq_epi8_mask(live, flags, _mm_setzero_si128()));
}

MERIDOX_AVX512 inline __mmask8 avx512_live(int32_t c, int32_t to) {
  // With c 16 and an end of 21, five columns remain and the mask is 11111. The end must not lie
  // below c, as the shift would be undefined.
  return to - c >= 8 ? static_cast<__mmask8>(0xFF) : static_cast<__mmask8>((1u << (to - c)) - 1);
}

// One step of a pass: the live lanes of columns c..c+7.
template <Use kUse, bool kScored>
MERIDOX_AVX512 inline int32_t avx512_columns(const SlackRow& r, const SlackColumns& k, int32_t c,
                                             __mmask8 live, int32_t* tight, int32_t count) {
  const __m512d cost = kScored ? _mm512_maskz_loadu_pd(live, r.scores + c) : _mm512_setzero_pd();
  const __m512d sum = _mm512_add_pd(_mm512_set1_pd(r.label), _mm512_maskz_loadu_pd(live, k.label + c));
  const __m512d value = _mm512_sub_pd(sum, cost);
  const __m256i row = _mm256_set1_epi32(r.row);
  if constexpr (kUse == Use::kSet) {
    _mm512_mask_storeu_pd(k.slack + c, live, value);
    _mm256_mask_storeu_epi32(k.slack_row + c, live, row);
  } else if constexpr (kUse == Use::kLower) {
    const __m512d slack = _mm512_maskz_loadu_pd(live, k.slack + c);
    const __mmask8 below = _mm512_mask_cmp_pd_mask(live, value, slack, _CMP_LT_OQ);
    if (below) {
      _mm512_mask_storeu_pd(k.slack + c, below, value);
      _mm256_mask_storeu_epi32(k.slack_row + c, below, row);
    }
  }
  // Lanes that are not live are loaded as 0. With a row label of 0 their cost would equal their
  // sum, so the mask is what keeps them out of the tight list.
  unsigned bits = _mm512_mask_cmp_pd_mask(live, cost, sum, _CMP_EQ_OQ);
  while (bits) {
    tight[count++] = c + __builtin_ctz(bits);
    bits &= bits - 1;
  }
  return count;
}

template <Use kUse, bool kScored>
MERIDOX_AVX512 int32_t avx512_range(const SlackRow& r, const SlackColumns& k, int32_t from,
                                    int32_t to, int32_t* tight) {
  int32_t count = 0;
  if constexpr (kScored) prefetch_head(r.scores, from, to);
  for (int32_t c = from; c < to; c += 8) {
    if constexpr (kScored) prefetch_ahead(r.scores, c, to);
    // The mask shortens the last step, so no plain loop is needed for leftover columns.
    count = avx512_columns<kUse, kScored>(r, k, c, avx512_live(c, to), tight, count);
  }
  return count;
}

template <Use kUse>
MERIDOX_AVX512 int32_t avx512_pass(const SlackRow& r, const SlackColumns& k, int32_t from,
                                   int32_t to, int32_t* tight) {
  return r.scores ? avx512_range<kUse, true>(r, k, from, to, tight)
                  : avx512_range<kUse, false>(r, k, from, to, tight);
}

// The lanes of columns c..c+7 within [from, to).
MERIDOX_AVX512 inline __mmask8 avx512_within(int32_t c, int32_t from, int32_t to) {
  // With c 16 and a range from 19 to 22, lo is 3 and hi is 6, giving 111111 without 111, that is
  // 111000. A group wholly outside the range gives an empty mask.
  const int32_t lo = std::clamp(from - c, 0, 8), hi = std::clamp(to - c, 0, 8);
  return static_cast<__mmask8>(((1u << hi) - 1) & ~((1u << lo) - 1));
}

template <Use kUse>
MERIDOX_AVX512 int32_t avx512_screened(const SlackRow& r, const SlackColumns& k,
                                       const ScreenBlocks& s, int32_t from, int32_t to,
                                       int32_t* tight) {
  const __m512d label = _mm512_set1_pd(r.label);
  const __m512d lowest = _mm512_set1_pd(-__builtin_inf());
  auto unread = [&](int32_t first, int32_t last) MERIDOX_AVX512 {
    uint32_t bits = 0;
    for (int32_t b = first; b < last; b += 8) {
      // The last group of blocks may be short; its missing blocks leave their bits at 0.
      const __mmask8 live = avx512_live(b, last);
      const __m512d bound =
          _mm512_sub_pd(_mm512_add_pd(label, _mm512_maskz_loadu_pd(live, s.least_label + b)),
                        _mm512_maskz_cvtps_pd(live, _mm256_maskz_loadu_ps(live, s.row_max + b)));
      __mmask8 left = _mm512_mask_cmp_pd_mask(live, bound, _mm512_setzero_pd(), _CMP_GT_OQ);
      if constexpr (kUse == Use::kLower)
        left &= _mm512_mask_cmp_pd_mask(live, bound, _mm512_maskz_loadu_pd(live, s.most_slack + b),
                                        _CMP_NLT_UQ);
      bits |= static_cast<uint32_t>(left) << (b - first);
    }
    return bits;
  };
  auto may_change = [&](int32_t lo, int32_t hi, int32_t b) MERIDOX_AVX512 {
    const __m512d top = _mm512_set1_pd(s.row_max[b]);
    __mmask8 may = 0;
    __m512d most = lowest;
    // Steps start at the block's first column even when the range starts later, and the mask drops
    // the columns before lo.
    for (int32_t c = b * SlackPasses::kScreenBlock; c < hi; c += 8) {
      const __mmask8 live = avx512_within(c, lo, hi);
      const __m512d bound =
          _mm512_sub_pd(_mm512_add_pd(label, _mm512_maskz_loadu_pd(live, k.label + c)), top);
      __mmask8 unchanged = _mm512_mask_cmp_pd_mask(live, bound, _mm512_setzero_pd(), _CMP_GT_OQ);
      if constexpr (kUse == Use::kLower) {
        const __m512d slack = _mm512_mask_loadu_pd(lowest, live, k.slack + c);
        unchanged &= _mm512_mask_cmp_pd_mask(live, bound, slack, _CMP_NLT_UQ);
        most = _mm512_mask_max_pd(most, live, most, slack);
      }
      may |= live & ~unchanged;
    }
    // As in the plain screen, only a whole block may renew most_slack, and the value dates from
    // before the read.
    if (kUse == Use::kLower && hi - lo == SlackPasses::kScreenBlock) {
      double lanes[8];
      _mm512_storeu_pd(lanes, most);
      s.most_slack[b] = *std::max_element(lanes, lanes + 8);
    }
    return may != 0;
  };
  auto read = [&](int32_t lo, int32_t hi, int32_t b, int32_t count) MERIDOX_AVX512 {
    // Goes straight to the column step instead of avx512_range: the cells were already asked for
    // when the block was chosen.
    for (int32_t c = b * SlackPasses::kScreenBlock; c < hi; c += 8)
      count = avx512_columns<kUse, true>(r, k, c, avx512_within(c, lo, hi), tight, count);
    return count;
  };
  return screened_pass(r, from, to, unread, may_change, read);
}

MERIDOX_AVX512 double avx512_least_outside(const SlackColumns& k, int32_t to, double bound) {
  __m512d least = _mm512_set1_pd(__builtin_inf());
  __mmask8 unordered = 0;
  for (int32_t c = 0; c < to; c += 8) {
    const __mmask8 outside = avx512_outside(k.in_tree, c, avx512_live(c, to));
    const __m512d slack = _mm512_maskz_loadu_pd(outside, k.slack + c);
    unordered |= _mm512_mask_cmp_pd_mask(outside, slack, slack, _CMP_UNORD_Q);
    // Columns in the tree were loaded as 0, so the masked minimum has to skip them; otherwise 0
    // would win over any positive slack.
    least = _mm512_mask_min_pd(least, outside, least, slack);
  }
  if (unordered) return plain_least_outside(k, to, bound);
  double lanes[8];
  _mm512_storeu_pd(lanes, least);
  double found = lanes[0];
  for (int i = 1; i < 8; ++i) found = lanes[i] < found ? lanes[i] : found;
  return settle_least(k, to, bound, found);
}

MERIDOX_AVX512 void avx512_lower_outside(const SlackColumns& k, int32_t to, double delta) {
  const __m512d step = _mm512_set1_pd(delta);
  for (int32_t c = 0; c < to; c += 8) {
    const __mmask8 outside = avx512_outside(k.in_tree, c, avx512_live(c, to));
    const __m512d slack = _mm512_maskz_loadu_pd(outside, k.slack + c);
    // Only lanes outside the tree are written, so slacks in the tree and memory past the end stay
    // untouched.
    _mm512_mask_storeu_pd(k.slack + c, outside, _mm512_sub_pd(slack, step));
  }
}

MERIDOX_AVX512 int32_t avx512_next_zero_outside(const SlackColumns& k, int32_t from, int32_t to) {
  for (int32_t c = from; c < to; c += 8) {
    const __mmask8 live = avx512_live(c, to);
    const __m512d slack = _mm512_maskz_loadu_pd(live, k.slack + c);
    // Lanes past the end are loaded as 0 and would look like hits without the live mask.
    const __mmask8 zero = _mm512_mask_cmp_pd_mask(live, slack, _mm512_setzero_pd(), _CMP_EQ_OQ);
    if (!zero) continue;
    const unsigned hit = zero & avx512_outside(k.in_tree, c, live);
    if (hit) return c + __builtin_ctz(hit);
  }
  return to;
}

MERIDOX_AVX512 int32_t avx512_lower_to_candidate(const SlackColumns& k, const ScanNotes& notes,
                                                 int32_t from, int32_t to, double delta) {
  const __m512d step = _mm512_set1_pd(delta);
  const __m512d least = _mm512_set1_pd(notes.least_label);
  const __m512d zero = _mm512_setzero_pd();
  for (int32_t c = from; c < to; c += 8) {
    const __mmask8 outside = avx512_outside(k.in_tree, c, avx512_live(c, to));
    const __m512d lowered = _mm512_sub_pd(_mm512_maskz_loadu_pd(outside, k.slack + c), step);
    const __m512d bound =
        _mm512_sub_pd(_mm512_add_pd(least, _mm512_maskz_loadu_pd(outside, k.label + c)), zero);
    const __mmask8 noted = static_cast<__mmask8>(
        _mm_mask_cmpneq_epi8_mask(outside, _mm_maskz_loadu_epi8(outside, notes.noted + c), _mm_setzero_si128()));
    // Not-greater-than, true for unordered operands, corresponds to the plain !(bound > 0.0), so a
    // NaN bound stops the scan here too.
    const unsigned hits = (_mm512_mask_cmp_pd_mask(outside, lowered, zero, _CMP_EQ_OQ) | noted |
                           _mm512_mask_cmp_pd_mask(outside, bound, zero, _CMP_NGT_UQ));
    if (hits == 0) {
      _mm512_mask_storeu_pd(k.slack + c, outside, lowered);
      continue;
    }
    const int32_t first = __builtin_ctz(hits);
    // Unlike the AVX2 form, this one finishes the group itself. For a first hit in lane 2 the mask
    // is (2 << 2) - 1 = 7, so lanes 0 to 2 are lowered where they are outside the tree, and later
    // lanes keep their slacks, as the plain form leaves them.
    _mm512_mask_storeu_pd(k.slack + c, outside & static_cast<__mmask8>((2u << first) - 1), lowered);
    return c + first;
  }
  return to;
}

constexpr SlackPasses kAvx512 = {"avx512",
                                 avx512_pass<Use::kSet>,
                                 avx512_pass<Use::kLower>,
                                 avx512_pass<Use::kKeep>,
                                 avx512_screened<Use::kLower>,
                                 avx512_screened<Use::kKeep>,
                                 avx512_least_outside,
                                 avx512_lower_outside,
                                 avx512_next_zero_outside,
                                 avx512_lower_to_candidate};

#endif  // MERIDOX_X86_PASSES

SlackPassForm widest_supported() {
  // Tried from the widest down, since a processor that supports the AVX-512 form would normally
  // pass the AVX2 test as well.
  if (slack_passes_supported(SlackPassForm::kAvx512)) return SlackPassForm::kAvx512;
  if (slack_passes_supported(SlackPassForm::kAvx2)) return SlackPassForm::kAvx2;
  return SlackPassForm::kPlain;
}

}  // namespace

bool slack_passes_supported(SlackPassForm form) {
  switch (form) {
    case SlackPassForm::kPlain:
      return true;
#ifdef MERIDOX_X86_PASSES
    case SlackPassForm::kAvx2:
      return __builtin_cpu_supports("avx2");
    case SlackPassForm::kAvx512:
      // All four features are required because the AVX-512 functions are compiled for all four;
      // running them on a processor that lacks one could end in an illegal instruction.
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
             __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq");
#else
    default:
      return false;
#endif
  }
  return false;
}

// Does not test the processor, so a caller that picks a form itself must ask
// slack_passes_supported first. The tables are constants, and the returned reference stays valid
// for the whole run.
const SlackPasses& slack_passes(SlackPassForm form) {
#ifdef MERIDOX_X86_PASSES
  if (form == SlackPassForm::kAvx512) return kAvx512;
  if (form == SlackPassForm::kAvx2) return kAvx2;
#endif
  (void)form;
  return kPlain;
}

// The processor is examined once, on the first call. The result is a reference to the stored form,
// so assigning to it changes what later calls return; such an assignment is not synchronised
// between threads.
SlackPassForm& slack_pass_form() {
  static SlackPassForm form = widest_supported();
  return form;
}
