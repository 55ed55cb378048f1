// A test fixture that gives every test a fresh run state: empty lists, the
// networks read from small texts, and an AB matrix of the test's own cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "common/text_input.hpp"
#include "state/run_state.hpp"

// Reads network `graph` from `text` (two names a line).
inline void read_network_text(CGraph& graph, const std::string& text) {
  std::string copy = text;
  std::FILE* f = fmemopen(copy.data(), copy.size(), "r");
  ASSERT_NE(f, nullptr);
  meridox::TextInput in;
  in.attach(f);
  graph.Read(in, "network", 1);
  std::fclose(f);
}

// A table of `cells`: dense, or sparse with the non-zero cells stored.
inline PairScores table_of(const std::vector<std::vector<double>>& cells, bool dense) {
  const auto rows = static_cast<int32_t>(cells.size());
  const auto cols = cells.empty() ? 0 : static_cast<int32_t>(cells[0].size());
  if (dense) {
    PairScores table;
    EXPECT_TRUE(table.allocate_dense(rows, cols));
    for (int32_t i = 0; i < rows; ++i) {
      for (int32_t j = 0; j < cols; ++j) table.dense_rows()[i][j] = cells[i][j];
    }
    return table;
  }
  SparseRowsBuilder builder;
  for (int32_t i = 0; i < rows; ++i) {
    for (int32_t j = 0; j < cols; ++j) {
      if (cells[i][j] != 0.0) builder.add(j, cells[i][j]);
    }
    builder.end_row();
  }
  return builder.finish(cols);
}

class RunStateTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  // Empties every list and matrix of the run state and rebuilds the networks.
  static void reset() {
    AB.clear();
    for (IdList* list : {&mark1, &mark2, &gg1, &gg2, &core_g1, &core_g2, &gr1, &gr2, &aln1, &aln2}) {
      list->clear();
    }
    grs1.clear();
    grs2.clear();
    score.clear();
    scores.clear();
    done1 = done2 = 0;
    percentile = 0.85;
    // The networks have no way to be emptied: build them anew in place.
    A.~CGraph();
    new (&A) CGraph();
    B.~CGraph();
    new (&B) CGraph();
    nodesA = A.get_cnodes();
    nodesB = B.get_cnodes();
    sizeA = sizeB = 0;
  }

  // Networks A and B from texts; sizes and registries set as the driver sets them.
  static void set_networks(const std::string& a, const std::string& b) {
    read_network_text(A, a);
    read_network_text(B, b);
    sizeA = A.get_num_nodes();
    sizeB = B.get_num_nodes();
  }

  // Plain sizes without networks (for stages that read only AB).
  static void set_sizes(int32_t a, int32_t b) {
    sizeA = a;
    sizeB = b;
  }

  // AB = `cells` (sizeA rows of sizeB cells), sparse (as in the sequence
  // mode) unless `dense` (as in the function mode); sizes are taken from the
  // cells.
  static void set_ab(const std::vector<std::vector<double>>& cells, bool dense = false) {
    sizeA = static_cast<int32_t>(cells.size());
    sizeB = cells.empty() ? 0 : static_cast<int32_t>(cells[0].size());
    ab_cells = cells;
    ab_dense = dense;
    AB = table_of(cells, dense);
  }

  // AB of sizeA x sizeB cells, all `value`.
  static void fill_ab(double value) {
    const int32_t a = sizeA, b = sizeB;
    set_ab(std::vector<std::vector<double>>(a, std::vector<double>(b, value)));
    sizeA = a;
    sizeB = b;
  }

  // Sets one cell of AB, keeping its form.
  static void set_cell(int32_t i, int32_t j, double value) {
    ab_cells[i][j] = value;
    AB = table_of(ab_cells, ab_dense);
  }

  static inline std::vector<std::vector<double>> ab_cells;  // the cells of AB
  static inline bool ab_dense = false;                     // AB is in the dense form

  static int32_t idA(const char* label) { return nodesA->Search(label); }
  static int32_t idB(const char* label) { return nodesB->Search(label); }
};
