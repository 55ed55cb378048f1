// Times the function merge (making the term rows of the table whose cells
// are computed when read) and the core mapping of a function-mode run in
// processor seconds (both cores counted) beside elapsed seconds, the core
// mapping cut into its two parts (scoring every pair of communities, and
// matching the communities), and checks the small-problem solver against
// CHungarian on a sample of the pairs of communities: the same total and map
// to the bit, with the time of each.
//
// Usage (in a folder holding gene_ontology.1_2.obo, intact.gene_assocs.txt,
// Communities_net1.txt and Communities_net2.txt):
//   core_and_merge NET_A NET_B SCORES ANNOTATIONS [SAMPLE_EVERY]
// SAMPLE_EVERY (default 25): every how many communities of A the check takes,
// each against every community of B.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "alignment/communities_reader.hpp"
#include "alignment/core_mapping.hpp"
#include "alignment/assignment/hungarian.hpp"
#include "alignment/assignment/small_assignment.hpp"
#include "common/text_input.hpp"
#include "scoring/function_merge.hpp"
#include "scoring/normalisation.hpp"
#include "scoring/sequence_scores.hpp"
#include "driver/state/network_loading.hpp"
#include "driver/state/run_state.hpp"

namespace {

// Processor seconds of the whole process, every thread counted.
double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double wall_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Processor and elapsed seconds since the last mark.
class Clock {
 public:
  void report(const char* what) {
    const double cpu = cpu_seconds(), wall = wall_seconds();
    std::fprintf(stderr, "  %-34s %7.2f s processor  %7.2f s elapsed\n", what, cpu - cpu_, wall - wall_);
    cpu_ = cpu;
    wall_ = wall;
  }

 private:
  double cpu_ = cpu_seconds();
  double wall_ = wall_seconds();
};

IdList positions(std::size_t n) {
  IdList list(n);
  for (std::size_t k = 0; k < n; ++k) list[k] = static_cast<int32_t>(k);
  return list;
}

// Solves every sampled pair of communities with CHungarian on get_sim_mat's
// matrix and with SmallAssignment on the same cells; counts disagreements.
void check_small_solver(std::size_t every) {
  double large_seconds = 0.0, small_seconds = 0.0;
  long problems = 0, differing = 0;
  SmallAssignment small;
  std::vector<double> cells;
  for (std::size_t i = 0; i < grs1.size(); i += every) {
    for (const IdList& c2 : grs2) {
      const IdList& c1 = grs1[i];
      double start = cpu_seconds();
      ScoreMatrix m = get_sim_mat(c1, c2);
      CHungarian large(m);
      large.hungarian(c1, c2);
      large_seconds += cpu_seconds() - start;

      start = cpu_seconds();
      cells.resize(c1.size() * c2.size());
      for (std::size_t r = 0; r < c1.size(); ++r) {
        for (std::size_t c = 0; c < c2.size(); ++c) cells[r * c2.size() + c] = AB.at(c1[r], c2[c]);
      }
      small.solve(cells.data(), static_cast<int32_t>(c1.size()), static_cast<int32_t>(c2.size()),
                  c2.size());
      small_seconds += cpu_seconds() - start;

      const double a = large.get_score_mapping(), b = small.total();
      const int32_t n = small.size();
      if (std::memcmp(&a, &b, sizeof a) != 0 ||
          std::memcmp(large.get_map(), small.map(), sizeof(int32_t) * n) != 0)
        ++differing;
      ++problems;
      Free(static_cast<long>(c1.size()), m);
    }
  }
  std::fprintf(stderr,
               "  check on %ld pairs of communities (every %zu-th of A against all of B): "
               "CHungarian %.2f s, small-problem solver %.2f s (processor, each with its "
               "matrix), results differing %ld\n",
               problems, every, large_seconds, small_seconds, differing);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: core_and_merge NET_A NET_B SCORES ANNOTATIONS [SAMPLE_EVERY]\n");
    return 2;
  }
  const std::size_t every = argc > 5 ? std::strtoul(argv[5], nullptr, 10) : 25;
  // The stages print their progress; keep only this program's own lines.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) return 1;
  load_networks({argv[1]}, {argv[2]});
  register_all_proteins();
  ReadBlast(argv[3]);
  theta = GetSeqFuncRatio();
  NormalizeDistMatrix();
  Ont.read_go_ids(ontology_file);
  Ont.read_relations(ontology_file);
  Ont.add_protein_associations(gene_association_file, allnodes.get_trie());
  meridox::TextInput annotations;
  if (!annotations.open(argv[4])) return 1;
  allnodes.add_gene_associations_isoform(annotations, &Ont);
  std::strcpy(communities_fn1, "Communities_net1.txt");
  std::strcpy(communities_fn2, "Communities_net2.txt");

  std::fprintf(stderr, "core_and_merge: %d x %d proteins\n", sizeA, sizeB);
  Clock clock;
  AddFuncSim();
  clock.report("function merge (term rows)");
  core_mapping();
  clock.report("core mapping");
  std::fprintf(stderr, "  %zu x %zu communities; the core mapping's two parts once more:\n",
               grs1.size(), grs2.size());
  const PairScores table = community_score_table();
  clock.report("scoring the pairs of communities");
  {
    CHungarian matcher(table);
    matcher.hungarian(positions(grs1.size()), positions(grs2.size()));
  }
  clock.report("matching the communities");
  check_small_solver(every == 0 ? 1 : every);
  AB.clear();
  return 0;
}
