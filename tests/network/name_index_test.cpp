#include "network/name_index.hpp"

#include <gtest/gtest.h>

#include <string>

TEST(NameIndex, GivesDenseIdsInOrderOfFirstAddition) {
  CTrieTree index;
  EXPECT_EQ(index.Add("P1"), 1);
  EXPECT_EQ(index.Add("P2"), 2);
  EXPECT_EQ(index.Add("P1"), 2);  // known key: nothing changes
  EXPECT_EQ(index.Size(), 2);
  EXPECT_EQ(index.Search("P1"), 0);
  EXPECT_EQ(index.Search("P2"), 1);
}

TEST(NameIndex, MissesAreNegative) {
  CTrieTree index;
  index.Add("P1");
  EXPECT_EQ(index.Search("P3"), -5);
  EXPECT_EQ(index.Search("P"), -5);    // a prefix of a stored key
  EXPECT_EQ(index.Search("P1x"), -5);  // a stored key is a prefix of it
  EXPECT_EQ(index.Search("p1"), -5);   // case matters
  EXPECT_EQ(index.Search(""), -1);     // the empty key, never added
  EXPECT_EQ(index.Search("."), -1);
  index.Add("");
  EXPECT_EQ(index.Search(""), 1);
  EXPECT_EQ(index.Search("."), 1);
}

TEST(NameIndex, LeadingDotNamesTheSameKey) {
  CTrieTree index;
  index.Add("P1");
  EXPECT_EQ(index.Search(".P1"), 0);
  EXPECT_EQ(index.Add(".P1"), 1);
  EXPECT_EQ(index.Search("..P1"), -5);  // only one dot is implied
  index.Add("..P1");
  EXPECT_EQ(index.Search(".P1"), 0);
  EXPECT_EQ(index.Search("..P1"), 1);
}

TEST(NameIndex, KeepsEveryKeyAcrossGrowth) {
  CTrieTree index;
  for (int i = 0; i < 5000; ++i) index.Add("K" + std::to_string(i));
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(index.Search("K" + std::to_string(i)), i);
  EXPECT_EQ(index.Search("K5000"), -5);
}
