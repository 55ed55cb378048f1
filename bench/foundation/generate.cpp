// Generates proteome-size inputs for meridox: two networks with skewed
// (power-law-like) degrees and an all-against-all style score file.
//
// usage: generate SIZE_A SIZE_B EDGES_A EDGES_B TRIPLES SEED OUTDIR
// writes OUTDIR/net_a.txt, OUTDIR/net_b.txt, OUTDIR/scores.txt
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Pads the number to six digits, so label('P', 42) is "P000042".
std::string label(char prefix, long i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%06ld", prefix, i);
  return buf;
}

// Chung-Lu style sampling: node i is drawn with weight (i + 10)^-0.9.
void write_network(const char* path, char prefix, long n, long edges, std::mt19937_64& rng) {
  std::vector<double> cumulative(n);
  double total = 0;
  // Running sums let draw() turn a uniform number into a node by binary search, a node's share
  // being its weight.
  for (long i = 0; i < n; ++i) cumulative[i] = total += std::pow(i + 10.0, -0.9);
  std::uniform_real_distribution<double> u(0, total);
  std::vector<long> perm(n);
  for (long i = 0; i < n; ++i) perm[i] = i;
  // Without the shuffle the low-numbered proteins would have the highest degrees.
  std::shuffle(perm.begin(), perm.end(), rng);
  auto draw = [&] {
    long k = std::lower_bound(cumulative.begin(), cumulative.end(), u(rng)) - cumulative.begin();
    return perm[std::min(k, n - 1)];
  };
  std::set<std::pair<long, long>> seen;
  std::FILE* f = std::fopen(path, "w");
  // Rejected draws do not count, so edges must not exceed n(n-1)/2, the number of distinct pairs:
  // 10 for 5 proteins.
  while (static_cast<long>(seen.size()) < edges) {
    long x = draw(), y = draw();
    // Ordering the two ends makes x-y and y-x the same edge; self-loops are dropped too.
    if (x == y || !seen.insert({std::min(x, y), std::max(x, y)}).second) continue;
    std::fprintf(f, "%s\t%s\n", label(prefix, x).c_str(), label(prefix, y).c_str());
  }
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: generate SIZE_A SIZE_B EDGES_A EDGES_B TRIPLES SEED OUTDIR\n");
    return 2;
  }
  long na = std::atol(argv[1]), nb = std::atol(argv[2]);
  long ea = std::atol(argv[3]), eb = std::atol(argv[4]), triples = std::atol(argv[5]);
  // One generator feeds both networks and the scores in turn, so changing the order or number of
  // draws changes everything after it.
  std::mt19937_64 rng(std::strtoull(argv[6], nullptr, 10));
  std::string out = argv[7];
  write_network((out + "/net_a.txt").c_str(), 'P', na, ea, rng);
  write_network((out + "/net_b.txt").c_str(), 'Q', nb, eb, rng);

  std::FILE* f = std::fopen((out + "/scores.txt").c_str(), "w");
  std::uniform_real_distribution<double> score(20, 600);
  std::uniform_int_distribution<long> ia(0, na - 1), ib(0, nb - 1);
  std::uniform_int_distribution<int> kind(0, 9);
  long written = 0;
  // Self scores fall between 820 and 1400, above the 20 to 600 of other pairs.
  for (long i = 0; i < na; ++i, ++written)
    std::fprintf(f, "%s\t%s\t%.1f\n", label('P', i).c_str(), label('P', i).c_str(), 800 + score(rng));
  for (long j = 0; j < nb; ++j, ++written)
    std::fprintf(f, "%s\t%s\t%.1f\n", label('Q', j).c_str(), label('Q', j).c_str(), 800 + score(rng));
  // The self lines count towards triples: with 3000 and 4000 proteins, 10000 triples leave 3000
  // random lines. A total below na + nb adds none.
  for (; written < triples; ++written) {
    int k = kind(rng);
    std::string x, y;
    // Of ten kinds, six pair P with Q (one of them written Q first), three pair P with P and one Q
    // with Q.
    if (k < 6) {
      x = label('P', ia(rng));
      y = label('Q', ib(rng));
      if (k == 0) std::swap(x, y);
    } else if (k < 9) {
      x = label('P', ia(rng));
      y = label('P', ia(rng));
    } else {
      x = label('Q', ib(rng));
      y = label('Q', ib(rng));
    }
    std::fprintf(f, "%s\t%s\t%.1f\n", x.c_str(), y.c_str(), score(rng));
  }
  std::fclose(f);
  return 0;
}
