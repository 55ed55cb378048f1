// The core mapping: the first aligned pairs, from matched communities or,
// without communities on either side, from the mutual best pairs of AB.
//
// Run state read: communities_fn1, communities_fn2, nodesA, nodesB, AB, sizeA,
// sizeB, percentile. Written: grs1, grs2, core_g1, core_g2, score.
#pragma once

#include "network/pair_scores.hpp"
#include "driver/state/score_matrix.hpp"
#include "network/id_list.hpp"

// Reads the communities and builds the core (map_clusters, or the mutual best
// pairs when either network has no community).
void core_mapping();

// Scores every pair of communities, matches the communities of A to those of
// B, pairs the members of matched communities into the core and filters it.
// Returns 0.
int map_clusters();

// The community score table: cell (i, j) is the total of the best one-to-one
// pairing of the members of community i of grs1 with those of community j of
// grs2, over the scores of AB; cells of total 0 are not stored.
PairScores community_score_table();

// The core of mutual best pairs: i of A and j of B where j is the first column
// with row i's greatest positive score and i the first row with column j's.
void mutual_best_core();

// A new |rows| x |cols| matrix with cell [r][c] = AB[rows[r]][cols[c]]; the
// caller releases it with Free(|rows|, matrix).
ScoreMatrix get_sim_mat(IdList rows, IdList cols);
