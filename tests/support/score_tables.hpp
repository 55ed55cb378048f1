// Networks and pair score tables built from small texts and cell lists.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/text_input.hpp"
#include "network/interaction_network.hpp"
#include "network/pair_scores.hpp"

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
