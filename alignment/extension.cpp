/*
 * Grows the core in rounds: free neighbours of aligned proteins become candidates, an assignment
 * over their similarity pairs them, and pairs above the threshold join the core from which the
 * next round starts. mark1 and mark2 hold each protein's state, done1 and done2 count the aligned
 * ones, and gr1 and gr2 list the round's candidates. The marks are derived from the core, so they
 * must be set before candidates are gathered.
 */
#include "alignment/extension.hpp"

#include <cstdio>

#include "alignment/assignment/hungarian.hpp"
#include "alignment/label_step_check.hpp"
#include "alignment/neighbourhood_similarity.hpp"
#include "driver/state/run_state.hpp"

namespace {

// The candidate mark lasts one round and keeps a neighbour shared by several core proteins from
// being listed twice; settling turns it into aligned or free again.
constexpr int32_t kFree = -1;
constexpr int32_t kCandidate = 0;
constexpr int32_t kAligned = 1;

// Appends every free neighbour of `protein` to `candidates`, marking it a candidate.
void add_free_neighbours(const CGraph& network, int32_t protein, IdList& marks,
                         IdList& candidates) {
  for (int32_t n : network.neighbours(protein)) {
    if (marks[n] == kFree) {
      marks[n] = kCandidate;
      candidates.push_back(n);
    }
  }
}

// Every free protein, ascending; their marks stay free.
IdList all_free(const IdList& marks) {
  IdList list;
  for (std::size_t p = 0; p < marks.size(); ++p) {
    if (marks[p] == kFree) list.push_back(static_cast<int32_t>(p));
  }
  return list;
}

// Solves one iteration's assignment over the neighbourhood similarity of the
// candidates and settles every candidate. Returns the number of pairs accepted.
// `m` receives the similarity; the iterations share it, so that a dense one
// reuses the cells of the one before.
int32_t align_candidates(double threshold, PairScores& m) {
  CSimilarity similarity(&AB, &A, &B);
  similarity.init(gr1, gr2, core_g1, core_g2);
  similarity.get_neighbours();
  similarity.get_sim_mat(m);
  std::printf("Finish getting neighbour\n");

  const auto n1 = static_cast<uint32_t>(gr1.size());
  const auto n2 = static_cast<uint32_t>(gr2.size());
  int32_t accepted = 0;
  {
    check_label_step(largest_cell(m));
    CHungarian solver(m);
    solver.hungarian(gr1, gr2);
    std::printf("Finish Hungarian mapping\n");
    const int32_t* map = solver.get_map();
    // The larger side is walked so that leftovers of B are freed too: with n1 = 3 and n2 = 5,
    // positions 3 and 4 stand for no protein of A, and their columns are unpaired candidates of B.
    const uint32_t n = n1 > n2 ? n1 : n2;
    for (uint32_t p = 0; p < n; ++p) {
      auto c = static_cast<uint32_t>(map[p]);
      if (p >= n1) {
        if (c < n2) mark2[gr2[c]] = kFree;
      } else if (c >= n2) {
        mark1[gr1[p]] = kFree;
      } else {
        int32_t a = gr1[p];
        int32_t b = gr2[c];
        double x = m.at(static_cast<int32_t>(p), static_cast<int32_t>(c));
        // A pair scoring exactly the threshold is rejected. Both proteins become free and may be
        // candidates again once the core has grown.
        if (x > threshold) {
          ++accepted;
          ++done1;
          ++done2;
          core_g1.push_back(a);
          core_g2.push_back(b);
          score.push_back(x);
          mark1[a] = kAligned;
          mark2[b] = kAligned;
        } else {
          mark1[a] = kFree;
          mark2[b] = kFree;
        }
      }
    }
    std::printf("Size of mapped pairs %d (%d new)\n", static_cast<int32_t>(core_g1.size()),
                accepted);
  }
  return accepted;
}

}  // namespace

void init_firstmark() {
  mark1.assign(sizeA, kFree);
  mark2.assign(sizeB, kFree);
  done1 = 0;
  done2 = 0;
  for (std::size_t k = 0; k < core_g1.size(); ++k) {
    // A protein can occur in several core pairs; testing the mark counts it once.
    if (mark1[core_g1[k]] == kFree) {
      mark1[core_g1[k]] = kAligned;
      ++done1;
    }
    if (mark2[core_g2[k]] == kFree) {
      mark2[core_g2[k]] = kAligned;
      ++done2;
    }
  }
  std::printf("done first mark\n");
}

void get_candidate_for_mapping() {
  gr1.clear();
  gr2.clear();
  for (std::size_t k = 0; k < core_g1.size(); ++k) {
    add_free_neighbours(A, core_g1[k], mark1, gr1);
    add_free_neighbours(B, core_g2[k], mark2, gr2);
  }
  std::printf("gr1, gr2 .size () %d %d \n", static_cast<int32_t>(gr1.size()),
              static_cast<int32_t>(gr2.size()));
  // Only the side without candidates falls back to all its free proteins, so a list still empty
  // afterwards means that network has none left.
  if (gr1.empty() && done1 < sizeA) gr1 = all_free(mark1);
  if (gr2.empty() && done2 < sizeB) gr2 = all_free(mark2);
}

void extension(double threshold) {
  std::printf("Start extension\n");
  init_firstmark();
  bool last_iteration = false;
  // Not 0, which would mean a round without new pairs and send the first round straight to the
  // final one.
  int32_t accepted = -1;
  PairScores similarity;
  for (;;) {
    std::printf("Proteins already aligned:  graph A %d , graph B %d\n", done1, done2);
    if (accepted != 0) {
      std::printf("in here - get candidate\n");
      get_candidate_for_mapping();
      if (gr1.empty() || gr2.empty()) break;
    } else {
      gr1 = all_free(mark1);
      gr2 = all_free(mark2);
      // Every earlier round that continues by neighbours added a pair, so the loop ends; this
      // round is the last even if it accepts some.
      last_iteration = true;
    }
    std::printf("Start getting neighbours of candidate  proteins (not in core) %d %d %d \n",
                static_cast<int32_t>(core_g1.size()), static_cast<int32_t>(gr1.size()),
                static_cast<int32_t>(gr2.size()));
    accepted = align_candidates(threshold, similarity);
    if (last_iteration) break;
  }
  std::printf("Finish extension mapping\n");
}
