// Run state for the scoring tests: small registries for networks A and B and
// an empty table of cross scores, released after each test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "state/run_state.hpp"
#include "support/run_program.hpp"

class ScoringTest : public testing::Test {
 protected:
  void SetUpNetworks(std::initializer_list<const char*> a, std::initializer_list<const char*> b) {
    for (const char* label : a) registryA.Add(label);
    for (const char* label : b) registryB.Add(label);
    nodesA = &registryA;
    nodesB = &registryB;
    sizeA = registryA.GetNumNodes();
    sizeB = registryB.GetNumNodes();
    AA.assign(sizeA, 0.0);
    BB.assign(sizeB, 0.0);
    AB = PairScores::sparse(sizeA, sizeB, {}, {}, {});
    MaxScore = 0;
  }
  void TearDown() override {
    AA.clear();
    BB.clear();
    AB.clear();
    nodesA = nodesB = nullptr;
    sizeA = sizeB = 0;
  }
  // AB holding the given cells (scores > 0), every other cell 0.
  static void set_cross(std::vector<ScoredCell> cells) {
    AB = largest_scores_table(sizeA, sizeB, cells);
  }
  // Writes the score file and returns its path.
  std::string scores(const std::string& text) { return dir.write("scores.txt", text).string(); }

  CNodes registryA;
  CNodes registryB;
  testing_support::TempDir dir;
};
