// The one fixture through which tests set up and reset the run state: every
// test starts and ends with the state a run starts with (empty lists and
// networks, no scores, the plain values at their initial values).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/state/run_state.hpp"
#include "support/run_program.hpp"
#include "support/score_tables.hpp"

// Puts every part of the run state back to its value before a run; the
// networks, which have no way to be emptied, are built anew in place.
void reset_run_state();

class RunStateTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_run_state(); }
  void TearDown() override { reset_run_state(); }

  // Networks A and B from texts (two names a line); registries and sizes set
  // as the driver sets them.
  static void set_networks(const std::string& a, const std::string& b);

  // Networks A and B of the given proteins and no interactions, no
  // self-scores (AA and BB of zeros) and an empty sparse AB, as before the
  // score file is read.
  static void set_labels(const std::vector<std::string>& a, const std::vector<std::string>& b);

  // Plain sizes without networks (for stages that read only AB).
  static void set_sizes(int32_t a, int32_t b) {
    sizeA = a;
    sizeB = b;
  }

  // AB = `cells` (sizeA rows of sizeB cells), sparse (as in the sequence
  // mode) unless `dense` (as in the function mode); sizes are taken from the
  // cells.
  static void set_ab(const std::vector<std::vector<double>>& cells, bool dense = false);

  // AB of sizeA x sizeB cells, all `value`.
  static void fill_ab(double value);

  // Sets one cell of AB, keeping its form.
  static void set_cell(int32_t i, int32_t j, double value);

  // AB holding the given raw cells (scores > 0), every other cell 0.
  static void set_cross(std::vector<ScoredCell> cells);

  static int32_t idA(const char* label) { return nodesA->Search(label); }
  static int32_t idB(const char* label) { return nodesB->Search(label); }

  // Writes a score file into the test's folder and returns its path.
  std::string score_file(const std::string& text) { return dir.write("scores.txt", text).string(); }

  static inline std::vector<std::vector<double>> ab_cells;  // the cells of AB
  static inline bool ab_dense = false;                     // AB is in the dense form

  testing_support::TempDir dir;
};
