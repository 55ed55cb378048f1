// CSimilarity: the neighbourhood similarity of the candidate proteins of one
// extension iteration.
//
// The similarity of candidate a of A and candidate b of B is AB[a][b] plus a
// quarter of AB[a'][b'] for every aligned pair (a', b') with a' a neighbour of
// a and b' a neighbour of b. The object reads the score matrix and the two
// networks it is given (borrowed) and a snapshot of the aligned lists.
#pragma once

#include <memory>

#include "network/pair_scores.hpp"
#include "network/id_list.hpp"
#include "network/interaction_network.hpp"

// The aligned pairs around one candidate protein.
struct ProtNei {
  int32_t prot = 0;  // the candidate's protein id, in its own network
  IdList nei;        // positions in the aligned lists of the pairs whose protein on
                     // this side neighbours the candidate; each once, in order found
  IdList dist;       // neighbourhood distance of each nei entry (always 1: direct)
};

// Creates a zero-filled record in `record`.
void allocProtNei(std::unique_ptr<ProtNei>& record);
// Creates a zero-filled record for protein `prot` in `record`.
void allocProtNei(int32_t prot, std::unique_ptr<ProtNei>& record);
// Adds the aligned position `pos` at distance `distance` unless the record holds
// it already; creates the record first when there is none. The extension
// does not call it: CSimilarity::fill_records appends every position at once
// through an index of the aligned positions, each found once.
void add_nei(std::unique_ptr<ProtNei>& record, int32_t pos, int32_t distance);
// Position of the first entry equal to `value`, or -1 (the test of add_nei).
int32_t isin(int32_t value, const IdList& list);

class CSimilarity {
 public:
  CSimilarity(const PairScores* matrix, const CGraph* network1, const CGraph* network2);
  CSimilarity(const CSimilarity&) = delete;
  CSimilarity& operator=(const CSimilarity&) = delete;

  void startup(const PairScores* matrix, const CGraph* network1, const CGraph* network2);
  // One record per candidate of each side, and a snapshot of the aligned lists.
  void init(IdList cand1, IdList cand2, IdList aligned1, IdList aligned2);
  // Fills every record with the aligned pairs around its candidate, A side first.
  void get_neighbours();
  // Similarity of candidate position i of A and candidate position j of B.
  double get_sim(int32_t i, int32_t j) const;
  // A new size1 x size2 table of get_sim, owned by the caller: dense when the
  // pair scores are, else sparse (the cells not stored are 0).
  PairScores get_sim_mat() const;
  // The same into `out`, reusing its cells when it is dense and large enough.
  void get_sim_mat(PairScores& out) const;

  int32_t get_size1() const { return size1; }
  int32_t get_size2() const { return size2; }
  const ProtNei& record1(int32_t i) const { return *nei1[i]; }
  const ProtNei& record2(int32_t j) const { return *nei2[j]; }

 private:
  // Fills the records of one side from its network and its aligned list.
  // Rows [first, last) of get_sim_mat into `out` (dense rows) or `rows`
  // (sparse), given each aligned position's candidates of B (see there).
  struct SharedPairs;
  void dense_rows(const SharedPairs& shared, int32_t first, int32_t last, ScoreMatrix out) const;
  void sparse_rows(const SharedPairs& shared, int32_t first, int32_t last,
                   SparseRowsBuilder& rows) const;
  static void fill_records(std::vector<std::unique_ptr<ProtNei>>& records, const CGraph& network,
                           const IdList& aligned);

  std::vector<std::unique_ptr<ProtNei>> nei1;  // records of the candidates of A, in order
  std::vector<std::unique_ptr<ProtNei>> nei2;  // records of the candidates of B, in order
  int32_t size1 = 0;                           // number of candidates of A
  int32_t size2 = 0;                           // number of candidates of B
  IdList core1;                                // A side of the aligned pairs at init
  IdList core2;                                // B side; entry k is aligned to core1[k]
  const PairScores* mat = nullptr;             // AB, borrowed: (protein of A, protein of B)
  const CGraph* g1 = nullptr;                  // network A, borrowed
  const CGraph* g2 = nullptr;                  // network B, borrowed
};
