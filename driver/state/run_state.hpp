// The run state: the named globals that the stages of a run share.
//
// Protein ids in grs1, core_g1, gr1, aln1 and the positions of mark1 are ids
// of network A's registry (nodesA); the B side likewise of nodesB. Only gg1,
// gg2 and the annotation stage use ids of allnodes. The objects are built in
// the order below before main starts and destroyed in reverse order after it.
#pragma once

#include <string>
#include <vector>

#include "network/pair_scores.hpp"
#include "network/id_list.hpp"
#include "network/interaction_network.hpp"
#include "network/protein_registry.hpp"
#include "ontology/ontology_rw.hpp"

// Plain values.
extern double percentile;                   // 0.85: where the core filter takes its threshold
extern const char ontology_file[22];        // "gene_ontology.1_2.obo"
extern const char gene_association_file[23];  // "intact.gene_assocs.txt"
extern CNodes* nodesA;                      // registry of network A (inside A)
extern CNodes* nodesB;                      // registry of network B (inside B)
extern int32_t sizeA;                       // number of proteins of A
extern int32_t sizeB;                       // number of proteins of B
// Of the scores within one network only the self-scores are ever read: AA[i]
// is protein i of A's score against itself (0 when none was read).
extern std::vector<double> AA;              // self-score of each protein of A
extern std::vector<double> BB;              // self-score of each protein of B
extern PairScores AB;                       // sizeA x sizeB pair scores across the networks
extern double MaxScore;                     // largest score stored from the score file
extern double theta;                        // sequence/function ratio (weight of sequence)
extern int32_t done1;                       // proteins of A aligned so far in the extension
extern int32_t done2;                       // proteins of B aligned so far in the extension
extern char communities_fn1[128];           // communities file of A
extern char communities_fn2[128];           // communities file of B
extern double initial_val;                  // 0.0: the value of every new matrix cell

// Objects, in order of construction.
extern CNodes allnodes;                // every protein of A, then of B (one id per label)
extern COntology_RW Ont;               // the Gene Ontology (function mode only)
extern CGraph A;                       // network A
extern CGraph B;                       // network B
extern std::vector<IdList> grs1;       // communities of A
extern std::vector<IdList> grs2;       // communities of B
extern IdList mark1;                   // per protein of A: -1 free, 0 candidate, 1 aligned
extern IdList mark2;                   // per protein of B: as mark1
extern IdList gg1;                     // allnodes id of each protein of A
extern IdList gg2;                     // allnodes id of each protein of B
extern IdList core_g1;                 // A side of the aligned pairs, in order of acceptance
extern IdList core_g2;                 // B side of the aligned pairs
extern IdList gr1;                     // candidates of A in the current extension iteration
extern IdList gr2;                     // candidates of B in the current extension iteration
extern IdList aln1;                    // A side of the final alignment
extern IdList aln2;                    // B side of the final alignment
extern std::vector<double> score;      // score of each core_g1/core_g2 pair
extern std::vector<double> scores;     // score of each aln1/aln2 pair
