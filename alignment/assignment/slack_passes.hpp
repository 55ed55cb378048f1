// SlackPasses: the assignment solver's passes over a range of columns, in
// plain code and in vector forms (AVX2, AVX-512) for the processors that
// have them. The form is chosen once, when the program starts, from what the
// processor supports; the release build itself stays portable.
//
// Every form performs, for each column, exactly the floating-point
// operations of the plain form, in the same order: the sum label + column
// label, rounded, then that sum minus the score, rounded; comparisons that
// are false when a NaN is involved. Each column is computed on its own, so
// all forms give the same slacks, slack rows, tight columns and least slack
// to the bit, on any input.
#pragma once

#include <cstdint>

// The row whose slacks a pass computes.
struct SlackRow {
  int32_t row = 0;                 // row number, written to slack_row
  double label = 0.0;              // the row's label
  const double* scores = nullptr;  // its score in each column; null: every score is 0
};

// The solver's arrays by column.
struct SlackColumns {
  const double* label = nullptr;    // column labels
  double* slack = nullptr;          // least slack of each column over the tree rows
  int32_t* slack_row = nullptr;     // the tree row that gives it
  const uint8_t* in_tree = nullptr; // 1 for the columns in the tree
};

// What lets a screened pass leave a block of columns unread. A pass of a
// row with label L computes, for each column c, the value
// (L + label[c]) - score, rounded after each operation; it lowers slack[c]
// only where the value is below it, and column c is tight only where the
// value is 0. Rounding is monotonic, so where
//   t = (L + label[c]) - row_max[b]
// is above 0 and not below slack[c] (row_max[b] at least every score of the
// row in block b), the pass can change nothing in column c. A block is
// left unread when its bound (L + least_label[b]) - row_max[b] is above 0
// and not below most_slack[b], or else when every column of it is so.
// Tree columns are not told apart: their slacks may be set to -infinity,
// so that only a tight cell makes the screen read them.
struct ScreenBlocks {
  const float* row_max = nullptr;       // per block: at least every score of the row there
  const double* least_label = nullptr;  // per block: at most every label[c] there
  double* most_slack = nullptr;         // per block: at least every slack[c] outside the tree;
                                        // set afresh for each whole block a lowering pass screens
};

// What the rows deferred in the lazy scan after a label update may give the
// columns (DeferredRows): a column may be given 0 or less only where it is
// noted, or where (least_label + label[c]) - 0.0 is not above 0.
struct ScanNotes {
  const uint8_t* noted = nullptr;  // per column: a deferred row's cell there gives 0 or less
  double least_label = 0.0;        // the least label of the deferred rows whose zero cells
                                   // may give 0 or less (infinity for none)
};

// One form of the passes. For a pass over [from, to), `tight` has room for
// to - from + kTightSlack entries.
struct SlackPasses {
  static constexpr int32_t kTightSlack = 16;  // spare entries a pass may scribble past its count
  static constexpr int32_t kScreenBlock = 16;  // columns of a block of the screened passes

  const char* name;  // "plain", "avx2" or "avx512"
  // For each column c of [from, to), value = (row label + label[c]) - score:
  // set_slacks stores it in slack[c] with the row in slack_row[c]; lower_slacks
  // does so only where it is strictly below slack[c]; find_tight stores
  // nothing. Each writes the columns where score == row label + label[c]
  // (tight, in the tree or not) to `tight`, ascending, and returns how many.
  int32_t (*set_slacks)(const SlackRow& row, const SlackColumns& cols, int32_t from, int32_t to,
                        int32_t* tight);
  int32_t (*lower_slacks)(const SlackRow& row, const SlackColumns& cols, int32_t from, int32_t to,
                          int32_t* tight);
  int32_t (*find_tight)(const SlackRow& row, const SlackColumns& cols, int32_t from, int32_t to,
                        int32_t* tight);
  // lower_slacks and find_tight over [from, to) of a row with scores, for
  // the columns outside the tree, reading only the blocks of kScreenBlock
  // columns (from column 0) where the pass may change something
  // (ScreenBlocks). Every column outside the tree ends as lower_slacks
  // (find_tight) leaves it, and the tight columns outside the tree are
  // listed as they list them; tree columns may be left as they were, and
  // their tight ones left out.
  int32_t (*screened_lower)(const SlackRow& row, const SlackColumns& cols, const ScreenBlocks& blocks,
                            int32_t from, int32_t to, int32_t* tight);
  int32_t (*screened_tight)(const SlackRow& row, const SlackColumns& cols, const ScreenBlocks& blocks,
                            int32_t from, int32_t to, int32_t* tight);
  // What `d = bound; for c in [0, to): if (!in_tree[c] && !(slack[c] > d)) d = slack[c];`
  // leaves in d.
  double (*least_outside)(const SlackColumns& cols, int32_t to, double bound);
  // slack[c] -= delta for every column of [0, to) outside the tree.
  void (*lower_outside)(const SlackColumns& cols, int32_t to, double delta);
  // The first column of [from, to) outside the tree whose slack is 0, or to.
  int32_t (*next_zero_outside)(const SlackColumns& cols, int32_t from, int32_t to);
  // The lazy scan's step: for the columns c of [from, to) outside the tree,
  // in order, slack[c] -= delta, until a column whose slack is then 0 or
  // which `notes` says a deferred row may give 0 or less; returns that
  // column (its slack lowered, the columns after it untouched), or to.
  int32_t (*lower_to_candidate)(const SlackColumns& cols, const ScanNotes& notes, int32_t from,
                                int32_t to, double delta);
};

enum class SlackPassForm { kPlain, kAvx2, kAvx512 };

// Whether this build and processor can run a form (plain always can).
bool slack_passes_supported(SlackPassForm form);
// The passes of a supported form.
const SlackPasses& slack_passes(SlackPassForm form);
// The form new solvers use: the widest supported one. Tests set it to run
// each form.
SlackPassForm& slack_pass_form();
