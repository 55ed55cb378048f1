// CHungarian: maximum-score one-to-one assignment of the rows of a score
// matrix to its columns (Kuhn-Munkres with vertex labels and slacks).
//
// Usage: construct with the caller's matrix (borrowed, never changed or
// freed), call hungarian(rows, cols) once, read get_map() and/or
// get_score_mapping(), destroy. The shorter side is padded with filler
// entries that score 0 against everything.
#pragma once

#include <cstdint>

#include "network/id_list.hpp"

class CHungarian {
 public:
  explicit CHungarian(double** matrix);
  ~CHungarian();
  CHungarian(const CHungarian&) = delete;
  CHungarian& operator=(const CHungarian&) = delete;

  // Solves the problem of |rows| matrix rows by |cols| matrix columns.
  void hungarian(IdList rows, IdList cols);
  // Column matched to each of the n = max(|rows|, |cols|) rows; for a real row
  // a value >= |cols| is a filler column (no partner). Owned by the object.
  int32_t* get_map();
  // Sum of the scores of the final assignment.
  double get_score_mapping() const;

  // (private members: see the implementation)
};
