// Writes every pair's alignment as meridox-multi refines it, so that sweeps of
// the class-building options can start from it (with --refine-moves 0)
// instead of repeating the search for every setting.
//
//   bench_multi_refined MANIFEST OUT_DIR [--refine-moves N]
//
// For species X and Y, OUT_DIR/X-Y.refined.txt holds the refined pairs,
// label of X, tab, label of Y, tab, 1 (every pair of it has a sequence
// score); the manifest must give every pair's alignment.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "multi/manifest.hpp"
#include "multi/multi_input.hpp"
#include "multi/pair_refinement.hpp"

int main(int argc, char** argv) {
  using namespace meridox::multi;
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: bench_multi_refined MANIFEST OUT_DIR [--refine-moves N]\n");
    return 2;
  }
  std::string error;
  const auto manifest = read_manifest(argv[1], error);
  if (!manifest) {
    std::fprintf(stderr, "bench_multi_refined: %s\n", error.c_str());
    return 1;
  }
  MultiInput in = read_multi_input(*manifest);
  RefineSettings settings;
  if (argc == 5) settings.moves_per_protein = std::atoll(argv[4]);
  refine_alignments(in, settings);
  for (const PairInput& pair : in.pairs) {
    const std::string path = std::string(argv[2]) + "/" + in.species[pair.x] + "-" +
                             in.species[pair.y] + ".refined.txt";
    std::ofstream out(path);
    for (const auto& [a, b] : pair.aligned) {
      out << in.token(in.offset[pair.x] + a).substr(in.species[pair.x].size() + 1) << '\t'
          << in.token(in.offset[pair.y] + b).substr(in.species[pair.y].size() + 1) << "\t1\n";
    }
    if (!out) {
      std::fprintf(stderr, "bench_multi_refined: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
