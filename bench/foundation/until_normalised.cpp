// Runs meridox's stages up to the normalised pair scores (reading both
// networks, reading the score file, the ratio and the
// normalisation) with the project's own code, and stops there, so that this
// part of a run can be timed as a whole process.
//
// usage: until_normalised NETWORK_A NETWORK_B SCORES
#include <cstdio>

#include "driver/state/network_loading.hpp"
#include "driver/state/run_state.hpp"
#include "scoring/normalisation.hpp"
#include "scoring/sequence_scores.hpp"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: until_normalised NETWORK_A NETWORK_B SCORES\n");
    return 2;
  }
  load_networks({argv[1]}, {argv[2]});
  ReadBlast(argv[3]);
  theta = GetSeqFuncRatio();
  NormalizeDistMatrix();
  std::fprintf(stderr, "theta %f\n", theta);
  return 0;
}
