// Quality measures of an alignment: a list of (protein of A, protein of B)
// pairs, in the order of the aligned pairs file, where a protein may occur in
// more than one pair.
//
// Conserved interactions are counted over every two pairs i > j of the list:
// the pair counts when A's proteins of i and j interact in A and B's proteins
// of i and j interact in B (self-interactions included), which is exactly the
// set of lines of meridox's conserved-edges file.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "eval/go_annotations.hpp"
#include "network/label_pairs.hpp"
#include "network/interaction_network.hpp"

namespace meridox::eval {

struct AlignmentMeasures {
  int64_t pairs = 0;                  // pairs in the list
  int64_t proteins_a = 0;             // proteins of network A
  int64_t proteins_b = 0;             // proteins of network B
  int64_t aligned_a = 0;              // distinct proteins of A in some pair
  int64_t aligned_b = 0;              // distinct proteins of B in some pair
  int64_t repeated_a = 0;             // proteins of A in more than one pair
  int64_t repeated_b = 0;             // proteins of B in more than one pair
  int64_t interactions_a = 0;         // distinct interactions of A
  int64_t induced_b = 0;              // interactions of B among its aligned proteins
  int64_t conserved = 0;              // conserved interactions
  std::optional<double> ec;           // conserved / interactions_a
  std::optional<double> ics;          // conserved / induced_b
  std::optional<double> s3;           // conserved / (interactions_a + induced_b - conserved)
  int64_t lccs_nodes = 0;             // pairs in the largest connected conserved subgraph
  int64_t lccs_interactions = 0;      // conserved interactions inside it
};

// Figures against a list of true pairs, which may give a protein several
// true partners (as groups of functional orthologs do).
struct TruthMeasures {
  int64_t true_pairs = 0;             // distinct pairs of the truth file
  int64_t recovered = 0;              // distinct true pairs found in the alignment
  int64_t aligned_true = 0;           // pairs of the list that are true pairs
  int64_t smaller_network = 0;        // proteins of the smaller of the two networks
  std::optional<double> node_correctness;  // recovered / smaller_network
  std::optional<double> true_pair_recall;  // recovered / true_pairs
  std::optional<double> true_share;        // aligned_true / pairs of the list
};

struct GoMeasures {
  int64_t annotated_pairs = 0;        // pairs whose two proteins both have GO terms
  int64_t sharing_pairs = 0;          // pairs whose proteins share at least one term
  std::optional<double> sharing_share;     // sharing_pairs / pairs of the list
  std::optional<double> mean_jaccard;      // mean over the list of |X ∩ Y| / |X ∪ Y|
};

// Number of distinct interactions of a network, self-interactions included.
int64_t count_interactions(const CGraph& graph);

AlignmentMeasures measure_alignment(const CGraph& a, const CGraph& b,
                                    const std::vector<IdPair>& pairs);

// `proteins_a`, `proteins_b`: the sizes of the two networks.
TruthMeasures measure_truth(const std::vector<IdPair>& pairs, const std::vector<IdPair>& truth,
                            int64_t proteins_a, int64_t proteins_b);

GoMeasures measure_go(const std::vector<IdPair>& pairs, const GoAnnotations& go);

}  // namespace meridox::eval
