#include "alignment/core_mapping.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "alignment/communities_reader.hpp"
#include "alignment/core_filter.hpp"
#include "alignment/label_step_check.hpp"
#include "alignment/assignment/hungarian.hpp"
#include "alignment/assignment/small_assignment.hpp"
#include "common/diagnostics.hpp"
#include "common/split_work.hpp"
#include "driver/state/run_state.hpp"

namespace {

// One key per (protein of A, protein of B) pair.
uint64_t pair_key(int32_t a, int32_t b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// The member cells of two communities, row after row: cell (r, c) is
// AB[c1[r]][c2[c]].
void gather_cells(const IdList& c1, const IdList& c2, std::vector<double>& cells) {
  cells.resize(c1.size() * c2.size());
  double* out = cells.data();
  for (int32_t a : c1) {
    for (int32_t b : c2) *out++ = AB.at(a, b);
  }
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

// The members of every community of B, community after community:
// community j's are members[start[j] .. start[j + 1]).
struct MembersOfB {
  IdList members;
  std::vector<std::size_t> start{0};
};

MembersOfB members_of_b() {
  MembersOfB all;
  for (const IdList& c : grs2) {
    all.members.insert(all.members.end(), c.begin(), c.end());
    all.start.push_back(all.members.size());
  }
  return all;
}

// Rows [first, last) of the community score table from every cell (AB dense
// or blended: any cell may be non-zero): the cells of each community of A
// against the members of all communities of B are read once, row after row,
// and each community of B's part of them is solved in place. A pairing of
// nothing but zero scores totals 0 and is not stored, so no pair needs to be
// passed over. The rows stop before solving cells above the solver's label
// step, the largest noted in `beyond` (they run on a second thread, which
// must not throw).
void dense_community_score_rows(int32_t first, int32_t last, const MembersOfB& b,
                                SparseRowsBuilder& table, double& beyond) {
  const std::size_t width = b.members.size();
  std::vector<double> cells;
  SmallAssignment solver;
  PairScores::RowReader reader(AB);
  for (int32_t i = first; i < last; ++i) {
    const IdList& c1 = grs1[i];
    cells.resize(c1.size() * width);
    for (std::size_t r = 0; r < c1.size(); ++r) {
      reader.read(c1[r], b.members.data(), width, cells.data() + r * width);
    }
    beyond = largest_cell(cells.data(), cells.size());
    if (beyond > assignment::kMaxDelta) return;
    for (std::size_t j = 0; j < grs2.size(); ++j) {
      solver.solve(cells.data() + b.start[j], static_cast<int32_t>(c1.size()),
                   static_cast<int32_t>(b.start[j + 1] - b.start[j]), width);
      const double total = solver.total();
      if (total != 0.0) table.add(static_cast<int32_t>(j), total);
    }
    table.end_row();
  }
}

// Rows [first, last) of the community score table from sparse scores. A
// pairing of nothing but zero scores totals 0 whatever the assignment, so
// only the pairs of communities sharing a non-zero score are solved, found
// through the scores themselves (holding: the communities of B of each
// protein of B). Cells above the label step stop the rows as in
// dense_community_score_rows.
void sparse_community_score_rows(int32_t first, int32_t last, const std::vector<IdList>& holding,
                                 SparseRowsBuilder& table, double& beyond) {
  IdList last_seen(grs2.size(), -1);
  IdList partners;
  std::vector<double> cells;
  SmallAssignment solver;
  for (int32_t i = first; i < last; ++i) {
    partners.clear();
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
    for (int32_t j : partners) {
      const IdList& c2 = grs2[j];
      gather_cells(grs1[i], c2, cells);
      beyond = largest_cell(cells.data(), cells.size());
      if (beyond > assignment::kMaxDelta) return;
      solver.solve(cells.data(), static_cast<int32_t>(grs1[i].size()),
                   static_cast<int32_t>(c2.size()), c2.size());
      const double total = solver.total();
      if (total != 0.0) table.add(j, total);
    }
    table.end_row();
  }
}

}  // namespace

// Its rows are independent: many communities are scored on both cores, each
// core a fixed half of the communities of A.
PairScores community_score_table() {
  std::vector<IdList> holding;
  MembersOfB b;
  int64_t work = 0;  // member cells looked at
  if (AB.covers_every_cell()) {
    b = members_of_b();
    work = static_cast<int64_t>(grs1.size()) * static_cast<int64_t>(grs2.size());
  } else {
    holding = communities_holding_b();
    for (const IdList& c : grs1) {
      for (int32_t a : c) work += AB.row_end(a) - AB.row_begin(a);
    }
  }
  SparseRowsBuilder parts[2];
  double beyond[2] = {0.0, 0.0};
  meridox::split_in_two(static_cast<int64_t>(grs1.size()), work,
                        [&](int half, int64_t first, int64_t last) {
                          const auto from = static_cast<int32_t>(first);
                          const auto to = static_cast<int32_t>(last);
                          if (AB.covers_every_cell())
                            dense_community_score_rows(from, to, b, parts[half], beyond[half]);
                          else
                            sparse_community_score_rows(from, to, holding, parts[half],
                                                        beyond[half]);
                        });
  check_label_step(beyond[0]);
  check_label_step(beyond[1]);
  parts[0].append(parts[1]);
  return parts[0].finish(static_cast<int32_t>(grs2.size()));
}

namespace {

IdList positions(std::size_t n) {
  IdList list(n);
  for (std::size_t k = 0; k < n; ++k) list[k] = static_cast<int32_t>(k);
  return list;
}

// Adds the member pairs of communities c1 and c2 (as the solver pairs them) to
// the core, each pair once.
void add_member_pairs(const IdList& c1, const IdList& c2, SmallAssignment& solver,
                      std::vector<double>& cells, std::unordered_set<uint64_t>& in_core) {
  gather_cells(c1, c2, cells);
  check_label_step(largest_cell(cells.data(), cells.size()));
  solver.solve(cells.data(), static_cast<int32_t>(c1.size()), static_cast<int32_t>(c2.size()),
               c2.size());
  const int32_t* map = solver.map();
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
  SmallAssignment solver;
  std::vector<double> cells;
  for (std::size_t k = 0; k < core_g1.size(); ++k) in_core.insert(pair_key(core_g1[k], core_g2[k]));
  {
    check_label_step(largest_cell(table));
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
      add_member_pairs(grs1[i], grs2[j], solver, cells, in_core);
    }
  }
  filter_core();
  return 0;
}

void mutual_best_core() {
  core_g1.clear();
  core_g2.clear();
  score.clear();
  for (const RowColumn& pair : mutual_best_pairs(AB)) {
    core_g1.push_back(pair.row);
    core_g2.push_back(pair.col);
    score.push_back(AB.at(pair.row, pair.col));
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
