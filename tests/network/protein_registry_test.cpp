/*
 * Checks that the registry numbers labels from 0 in order of first addition, that a lookup adds
 * nothing, and that label pointers survive growth.
 */
#include "network/protein_registry.hpp"

#include <gtest/gtest.h>

TEST(ProteinRegistry, RegistersEachLabelOnce) {
  CNodes nodes;
  EXPECT_EQ(nodes.Add("P1"), 0);
  EXPECT_EQ(nodes.Add("P2"), 1);
  EXPECT_EQ(nodes.Add("P1"), 0);
  EXPECT_EQ(nodes.Add(".P1"), 0);  // the same key as P1
  EXPECT_EQ(nodes.GetNumNodes(), 2);
  EXPECT_STREQ(nodes.GetLabel(0), "P1");
  EXPECT_STREQ(nodes.GetLabel(1), "P2");
  EXPECT_EQ(nodes.node(1).GetId(), 1);
}

TEST(ProteinRegistry, SearchDoesNotRegister) {
  CNodes nodes;
  nodes.Add("P1");
  EXPECT_LT(nodes.Search("P9"), 0);
  EXPECT_EQ(nodes.GetNumNodes(), 1);
  EXPECT_TRUE(nodes.get_goids_from_node(0).empty());
  EXPECT_EQ(nodes.annotation_mode(), 0);
}

TEST(ProteinRegistry, LabelsStayValidAsTheRegistryGrows) {
  CNodes nodes;
  nodes.Add("first");
  const char* label = nodes.GetLabel(0);
  for (int i = 0; i < 1000; ++i) nodes.Add("P" + std::to_string(i));
  // Compares addresses, not text: a registry that moved its labels while growing would fail here
  // even with equal characters.
  EXPECT_EQ(label, nodes.GetLabel(0));
  EXPECT_STREQ(label, "first");
}
