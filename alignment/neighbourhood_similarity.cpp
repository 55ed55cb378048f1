#include "alignment/neighbourhood_similarity.hpp"

#include <algorithm>
#include <cstdio>

#include "common/diagnostics.hpp"
#include "common/split_work.hpp"

namespace {

// Positions of each protein in an aligned list, grouped by protein and
// ascending within a group: the positions of protein p are
// at[start[p]] .. at[start[p + 1] - 1].
struct PositionIndex {
  IdList start;  // first entry of each protein's group in `at`, plus an end marker
  IdList at;     // aligned positions, grouped by protein

  PositionIndex(const IdList& aligned, int32_t num_proteins) : start(num_proteins + 1, 0) {
    for (int32_t p : aligned) ++start[p + 1];
    for (int32_t p = 0; p < num_proteins; ++p) start[p + 1] += start[p];
    at.resize(aligned.size());
    IdList next(start.begin(), start.end() - 1);
    for (std::size_t k = 0; k < aligned.size(); ++k) at[next[aligned[k]]++] = static_cast<int32_t>(k);
  }
};

// The weight of an aligned pair found at distances du and dv from the two candidates.
double shared_pair_term(double pair_score, int32_t du, int32_t dv) {
  return pair_score * 1 / ((du + 1) * (dv + 1));
}

}  // namespace

void allocProtNei(std::unique_ptr<ProtNei>& record) { record = std::make_unique<ProtNei>(); }

void allocProtNei(int32_t prot, std::unique_ptr<ProtNei>& record) {
  allocProtNei(record);
  record->prot = prot;
}

int32_t isin(int32_t value, const IdList& list) {
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k] == value) return static_cast<int32_t>(k);
  }
  return -1;
}

void add_nei(std::unique_ptr<ProtNei>& record, int32_t pos, int32_t distance) {
  if (!record) allocProtNei(record);
  if (isin(pos, record->nei) >= 0) return;
  record->nei.push_back(pos);
  record->dist.push_back(distance);
}

CSimilarity::CSimilarity(const PairScores* matrix, const CGraph* network1, const CGraph* network2) {
  startup(matrix, network1, network2);
}

void CSimilarity::startup(const PairScores* matrix, const CGraph* network1, const CGraph* network2) {
  mat = matrix;
  g1 = network1;
  g2 = network2;
}

void CSimilarity::init(IdList cand1, IdList cand2, IdList aligned1, IdList aligned2) {
  size1 = static_cast<int32_t>(cand1.size());
  size2 = static_cast<int32_t>(cand2.size());
  nei1.clear();
  nei2.clear();
  nei1.resize(cand1.size());
  nei2.resize(cand2.size());
  for (int32_t i = 0; i < size1; ++i) allocProtNei(cand1[i], nei1[i]);
  for (int32_t j = 0; j < size2; ++j) allocProtNei(cand2[j], nei2[j]);
  core1 = std::move(aligned1);
  core2 = std::move(aligned2);
}

void CSimilarity::fill_records(std::vector<std::unique_ptr<ProtNei>>& records,
                               const CGraph& network, const IdList& aligned) {
  // Every neighbour stands once in a neighbour list and every aligned position
  // belongs to one protein, so no position can be found twice for a record.
  const PositionIndex index(aligned, network.get_num_nodes());
  for (std::size_t i = 0; i < records.size(); ++i) {
    ProtNei& record = *records[i];
    for (int32_t n : network.neighbours(record.prot)) {
      for (int32_t e = index.start[n]; e < index.start[n + 1]; ++e) {
        record.nei.push_back(index.at[e]);
        record.dist.push_back(1);
      }
    }
    if (i % 100 == 0) std::printf("Get neighbours of %d\n", static_cast<int32_t>(i));
  }
}

void CSimilarity::get_neighbours() {
  fill_records(nei1, *g1, core1);
  std::printf("Finished getting neighbours of candidate proteins in the first graph\n");
  fill_records(nei2, *g2, core2);
  std::printf("Finished getting neighbours of candidate proteins in the second graph\n");
}

double CSimilarity::get_sim(int32_t i, int32_t j) const {
  const ProtNei& r1 = *nei1[i];
  const ProtNei& r2 = *nei2[j];
  double sim = mat->at(r1.prot, r2.prot);
  for (std::size_t u = 0; u < r1.nei.size(); ++u) {
    for (std::size_t v = 0; v < r2.nei.size(); ++v) {
      if (r1.nei[u] != r2.nei[v]) continue;
      int32_t k = r1.nei[u];
      sim += shared_pair_term(mat->at(core1[k], core2[k]), r1.dist[u], r2.dist[v]);
    }
  }
  return sim;
}

// For each aligned position, the candidates of B (and their distances) whose
// records hold it, in candidate order; and each aligned pair's own score.
// Each row then starts from the pairs' own scores and receives the shared
// aligned pairs of its candidate of A in that record's order: the same
// additions, in the same order, as get_sim.
struct CSimilarity::SharedPairs {
  IdList start;                    // position k's candidates: cand[start[k] .. start[k + 1])
  IdList cand;                     // candidate positions of B
  IdList cand_dist;                // their distances
  std::vector<double> pair_score;  // score of each aligned pair
  IdList prot2;                    // protein of each candidate of B

  explicit SharedPairs(const CSimilarity& s) : start(s.core2.size() + 1, 0), prot2(s.size2) {
    for (int32_t j = 0; j < s.size2; ++j) prot2[j] = s.nei2[j]->prot;
    for (int32_t j = 0; j < s.size2; ++j) {
      for (int32_t k : s.nei2[j]->nei) ++start[k + 1];
    }
    for (std::size_t k = 0; k < s.core2.size(); ++k) start[k + 1] += start[k];
    cand.resize(start.back());
    cand_dist.resize(start.back());
    IdList next(start.begin(), start.end() - 1);
    for (int32_t j = 0; j < s.size2; ++j) {
      const ProtNei& r2 = *s.nei2[j];
      for (std::size_t v = 0; v < r2.nei.size(); ++v) {
        int32_t e = next[r2.nei[v]]++;
        cand[e] = j;
        cand_dist[e] = r2.dist[v];
      }
    }
    pair_score.resize(s.core1.size());
    for (std::size_t k = 0; k < s.core1.size(); ++k) {
      pair_score[k] = s.mat->at(s.core1[k], s.core2[k]);
    }
  }
};

void CSimilarity::dense_rows(const SharedPairs& shared, int32_t first, int32_t last,
                             ScoreMatrix out) const {
  PairScores::RowReader own(*mat);
  for (int32_t i = first; i < last; ++i) {
    const ProtNei& r1 = *nei1[i];
    double* row = out[i];
    own.read(r1.prot, shared.prot2.data(), shared.prot2.size(), row);
    for (std::size_t u = 0; u < r1.nei.size(); ++u) {
      const int32_t k = r1.nei[u];
      for (int32_t e = shared.start[k]; e < shared.start[k + 1]; ++e) {
        row[shared.cand[e]] +=
            shared_pair_term(shared.pair_score[k], r1.dist[u], shared.cand_dist[e]);
      }
    }
  }
}

void CSimilarity::sparse_rows(const SharedPairs& shared, int32_t first, int32_t last,
                              SparseRowsBuilder& rows) const {
  // Candidate positions of each protein of B: first_at[b], then next_at.
  IdList first_at(mat->cols(), -1);
  IdList next_at(size2, -1);
  for (int32_t j = size2 - 1; j >= 0; --j) {
    next_at[j] = first_at[nei2[j]->prot];
    first_at[nei2[j]->prot] = j;
  }
  // One row at a time in `sum`, zero outside the columns listed in `touched`.
  std::vector<double> sum(size2, 0.0);
  std::vector<uint8_t> is_touched(size2, 0);
  IdList touched;
  auto touch = [&](int32_t j) {
    if (!is_touched[j]) {
      is_touched[j] = 1;
      touched.push_back(j);
    }
  };
  for (int32_t i = first; i < last; ++i) {
    const ProtNei& r1 = *nei1[i];
    mat->for_each_cell(r1.prot, [&](int32_t b, double v) {
      for (int32_t j = first_at[b]; j != -1; j = next_at[j]) {
        sum[j] = v;
        touch(j);
      }
    });
    for (std::size_t u = 0; u < r1.nei.size(); ++u) {
      const int32_t k = r1.nei[u];
      for (int32_t e = shared.start[k]; e < shared.start[k + 1]; ++e) {
        const int32_t j = shared.cand[e];
        sum[j] += shared_pair_term(shared.pair_score[k], r1.dist[u], shared.cand_dist[e]);
        touch(j);
      }
    }
    std::sort(touched.begin(), touched.end());
    for (int32_t j : touched) {
      rows.add(j, sum[j]);
      sum[j] = 0.0;
      is_touched[j] = 0;
    }
    touched.clear();
    rows.end_row();
  }
}

PairScores CSimilarity::get_sim_mat() const {
  PairScores out;
  get_sim_mat(out);
  return out;
}

void CSimilarity::get_sim_mat(PairScores& out) const {
  std::printf("Updating similarity matrix\n");
  const SharedPairs shared(*this);
  // The rows are independent: large tables are built on both cores, each
  // core a fixed half of the rows.
  int64_t work = 0;  // additions of shared pairs, plus the cells set below
  for (int32_t i = 0; i < size1; ++i) {
    for (int32_t k : nei1[i]->nei) work += shared.start[k + 1] - shared.start[k];
  }
  if (mat->covers_every_cell()) {
    // dense_rows writes every cell.
    if (!out.reuse_dense(size1, size2)) {
      meridox::fail("out of memory for the neighbourhood similarity matrix");
    }
    work += static_cast<int64_t>(size1) * size2;
    meridox::split_in_two(size1, work, [&](int, int64_t first, int64_t last) {
      dense_rows(shared, static_cast<int32_t>(first), static_cast<int32_t>(last), out.dense_rows());
    });
    return;
  }
  for (int32_t i = 0; i < size1; ++i) work += mat->row_end(nei1[i]->prot) - mat->row_begin(nei1[i]->prot);
  SparseRowsBuilder parts[2];
  meridox::split_in_two(size1, work, [&](int half, int64_t first, int64_t last) {
    sparse_rows(shared, static_cast<int32_t>(first), static_cast<int32_t>(last), parts[half]);
  });
  parts[0].append(parts[1]);
  out = parts[0].finish(size2);
}
