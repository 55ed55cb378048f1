#include "alignment/core_mapping.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "alignment/communities_reader.hpp"
#include "alignment/core_filter.hpp"
#include "alignment/hungarian.hpp"
#include "common/diagnostics.hpp"
#include "common/split_work.hpp"
#include "state/run_state.hpp"

namespace {

// One key per (protein of A, protein of B) pair.
uint64_t pair_key(int32_t a, int32_t b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// Whether every member pair of the two communities scores exactly 0.
bool all_zero(const IdList& c1, const IdList& c2) {
  for (int32_t a : c1) {
    for (int32_t b : c2) {
      if (AB.at(a, b) != 0.0) return false;
    }
  }
  return true;
}

// Total score of the best one-to-one pairing of two communities' members,
// some pair of which scores other than 0.
double community_pair_score(const IdList& c1, const IdList& c2) {
  ScoreMatrix m = get_sim_mat(c1, c2);
  double total = 0.0;
  {
    CHungarian solver(m);
    solver.hungarian(c1, c2);
    total = solver.get_score_mapping();
  }
  Free(static_cast<long>(c1.size()), m);
  return total;
}

// The communities of B that hold each protein of B, ascending.
std::vector<IdList> communities_holding_b() {
  std::vector<IdList> holding(static_cast<std::size_t>(sizeB));
  for (std::size_t j = 0; j < grs2.size(); ++j) {
    for (int32_t b : grs2[j]) {
      IdList& list = holding[b];
      if (list.empty() || list.back() != static_cast<int32_t>(j)) list.push_back(static_cast<int32_t>(j));
    }
  }
  return holding;
}

// Rows [first, last) of the community score table: cell (i, j) scores
// community i of A against j of B. A pairing of nothing but zero scores
// totals 0 whatever the assignment, so only the pairs of communities sharing
// a non-zero score are solved: with sparse scores they are found through the
// scores themselves (holding: the communities of B of each protein of B),
// with dense ones by looking at every pair.
void community_score_rows(int32_t first, int32_t last, const std::vector<IdList>& holding,
                          SparseRowsBuilder& table) {
  const auto n2 = static_cast<int32_t>(grs2.size());
  IdList last_seen(grs2.size(), -1);
  IdList partners;
  for (int32_t i = first; i < last; ++i) {
    partners.clear();
    if (AB.is_dense()) {
      for (int32_t j = 0; j < n2; ++j) {
        if (!all_zero(grs1[i], grs2[j])) partners.push_back(j);
      }
    } else {
      for (int32_t a : grs1[i]) {
        AB.for_each_cell(a, [&](int32_t b, double v) {
          if (v == 0.0) return;
          for (int32_t j : holding[b]) {
            if (last_seen[j] == i) continue;
            last_seen[j] = i;
            partners.push_back(j);
          }
        });
      }
      std::sort(partners.begin(), partners.end());
    }
    for (int32_t j : partners) {
      const double total = community_pair_score(grs1[i], grs2[j]);
      if (total != 0.0) table.add(j, total);
    }
    table.end_row();
  }
}

// The community score table. Its rows are independent: many communities are
// scored on both cores, each core a fixed half of the communities of A.
PairScores community_score_table() {
  std::vector<IdList> holding;
  int64_t work = 0;  // member cells looked at
  if (AB.is_dense()) {
    work = static_cast<int64_t>(grs1.size()) * static_cast<int64_t>(grs2.size());
  } else {
    holding = communities_holding_b();
    for (const IdList& c : grs1) {
      for (int32_t a : c) work += AB.row_end(a) - AB.row_begin(a);
    }
  }
  SparseRowsBuilder parts[2];
  meridox::split_in_two(static_cast<int64_t>(grs1.size()), work,
                        [&](int half, int64_t first, int64_t last) {
                          community_score_rows(static_cast<int32_t>(first),
                                               static_cast<int32_t>(last), holding, parts[half]);
                        });
  parts[0].append(parts[1]);
  return parts[0].finish(static_cast<int32_t>(grs2.size()));
}

IdList positions(std::size_t n) {
  IdList list(n);
  for (std::size_t k = 0; k < n; ++k) list[k] = static_cast<int32_t>(k);
  return list;
}

// Adds the member pairs of communities c1 and c2 (as the solver pairs them) to
// the core, each pair once.
void add_member_pairs(const IdList& c1, const IdList& c2, std::unordered_set<uint64_t>& in_core) {
  ScoreMatrix m = get_sim_mat(c1, c2);
  {
    CHungarian solver(m);
    solver.hungarian(c1, c2);
    const int32_t* map = solver.get_map();
    for (std::size_t r = 0; r < c1.size(); ++r) {
      auto c = static_cast<uint32_t>(map[r]);
      if (c >= c2.size()) continue;
      int32_t a = c1[r];
      int32_t b = c2[c];
      if (!in_core.insert(pair_key(a, b)).second) continue;
      core_g1.push_back(a);
      core_g2.push_back(b);
      score.push_back(AB.at(a, b));
    }
  }
  Free(static_cast<long>(c1.size()), m);
}

}  // namespace

ScoreMatrix get_sim_mat(IdList rows, IdList cols) {
  ScoreMatrix m = Alloc2(static_cast<long>(rows.size()), static_cast<long>(cols.size()));
  if (m == nullptr) meridox::fail("out of memory for a community score matrix");
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < cols.size(); ++c) m[r][c] = AB.at(rows[r], cols[c]);
  }
  return m;
}

int map_clusters() {
  std::printf("starting core mapping %d %d\n", static_cast<int32_t>(grs1.size()),
              static_cast<int32_t>(grs2.size()));
  const PairScores table = community_score_table();

  std::unordered_set<uint64_t> in_core;
  for (std::size_t k = 0; k < core_g1.size(); ++k) in_core.insert(pair_key(core_g1[k], core_g2[k]));
  {
    CHungarian matcher(table);
    matcher.hungarian(positions(grs1.size()), positions(grs2.size()));
    const int32_t* match = matcher.get_map();
    std::printf("finished mapping clusters\n start map details\n");
    for (std::size_t i = 0; i < grs1.size(); ++i) {
      auto j = static_cast<uint32_t>(match[i]);
      if (j >= grs2.size()) continue;
      std::printf("%d %d  %d %d %f\n", static_cast<int32_t>(i), static_cast<int32_t>(j),
                  static_cast<int32_t>(grs1[i].size()), static_cast<int32_t>(grs2[j].size()),
                  table.at(static_cast<int32_t>(i), static_cast<int32_t>(j)));
      add_member_pairs(grs1[i], grs2[j], in_core);
    }
  }
  filter_core();
  return 0;
}

void mutual_best_core() {
  core_g1.clear();
  core_g2.clear();
  score.clear();
  // Best partners by a strict "greater than" from 0.0: the first maximum wins,
  // and a row or column without a positive score has none (-1). Columns are
  // scanned row by row, which visits each column's cells in ascending row order.
  IdList best_of_row(sizeA, -1);
  IdList best_of_col(sizeB, -1);
  std::vector<double> col_best(sizeB, 0.0);
  for (int32_t i = 0; i < sizeA; ++i) {
    double row_best = 0.0;
    AB.for_each_cell(i, [&](int32_t j, double s) {
      if (s > row_best) {
        row_best = s;
        best_of_row[i] = j;
      }
      if (s > col_best[j]) {
        col_best[j] = s;
        best_of_col[j] = i;
      }
    });
  }
  for (int32_t i = 0; i < sizeA; ++i) {
    int32_t j = best_of_row[i];
    if (j >= 0 && best_of_col[j] == i) {
      core_g1.push_back(i);
      core_g2.push_back(j);
      score.push_back(AB.at(i, j));
    }
  }
}

void core_mapping() {
  read_clusters(communities_fn1, grs1, *nodesA);
  read_clusters(communities_fn2, grs2, *nodesB);
  if (!grs1.empty() && !grs2.empty()) {
    map_clusters();
    return;
  }
  mutual_best_core();
}
