// Run state for the scoring tests: small registries for networks A and B and
// freshly allocated score matrices, released after each test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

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
    AA = Alloc1(sizeA);
    BB = Alloc1(sizeB);
    AB = Alloc2(sizeA, sizeB);
    MaxScore = 0;
  }
  void TearDown() override {
    Free(sizeA, AA);
    Free(sizeB, BB);
    Free(sizeA, AB);
    nodesA = nodesB = nullptr;
    sizeA = sizeB = 0;
  }
  // Writes the score file and returns its path.
  std::string scores(const std::string& text) { return dir.write("scores.txt", text).string(); }

  CNodes registryA;
  CNodes registryB;
  testing_support::TempDir dir;
};
