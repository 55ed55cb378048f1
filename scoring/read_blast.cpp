/*
 * Moves one file's parsed scores into the run state; nodesA and nodesB must already be set.
 */
#include <utility>

#include "scoring/sequence_scores.hpp"
#include "driver/state/run_state.hpp"

void ReadBlast(const char* path) {
  RawScores raw = read_raw_scores(path, *nodesA, *nodesB);
  AA = std::move(raw.self_a);
  BB = std::move(raw.self_b);
  AB = std::move(raw.cross);
  MaxScore = raw.max_score;
}
