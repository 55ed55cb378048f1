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

class RunStateTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }

  // Empties every list and matrix of the run state and rebuilds the networks.
  static void reset() {
    if (AB != nullptr) Free(sizeA, AB);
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

  // AB = `cells` (sizeA rows of sizeB cells); sizes are taken from the cells.
  static void set_ab(const std::vector<std::vector<double>>& cells) {
    if (AB != nullptr) Free(sizeA, AB);
    sizeA = static_cast<int32_t>(cells.size());
    sizeB = cells.empty() ? 0 : static_cast<int32_t>(cells[0].size());
    AB = Alloc2(sizeA, sizeB);
    for (int32_t i = 0; i < sizeA; ++i) {
      for (int32_t j = 0; j < sizeB; ++j) AB[i][j] = cells[i][j];
    }
  }

  // AB of sizeA x sizeB cells, all `value`.
  static void fill_ab(double value) {
    if (AB != nullptr) Free(sizeA, AB);
    AB = Alloc2(sizeA, sizeB);
    for (int32_t i = 0; i < sizeA; ++i) {
      for (int32_t j = 0; j < sizeB; ++j) AB[i][j] = value;
    }
  }

  static int32_t idA(const char* label) { return nodesA->Search(label); }
  static int32_t idB(const char* label) { return nodesB->Search(label); }
};
