// Times the assignment solver on large score matrices.
//
//   hungarian_bench synth ROWS COLS [POSITIVES_PER_ROW [SEED]]
//       ROWS x COLS similarities in [0, 1], mostly 0: each row holds on
//       average POSITIVES_PER_ROW (default 8) positive cells at random columns.
//   hungarian_bench small COUNT SIDE [POSITIVES_PER_ROW]
//       COUNT problems of up to SIDE x SIDE cells (sides drawn at random),
//       like the pairings of two communities; reports their summed time.
//   hungarian_bench dense ROWS COLS
//       ROWS x COLS similarities, every one positive (uniform in (0, 1)),
//       like the function mode's; solved with each form of the passes over
//       the columns that the processor runs (plain, AVX2, AVX-512), side by
//       side: the same total and map, and the time of each.
//   hungarian_bench file MATRIX
//       a matrix saved as two 32-bit sizes (rows, columns) and then its cells
//       row by row as doubles (in the machine's byte order).
//   hungarian_bench real NET_A NET_B SCORES
//       the normalised cross-network sequence similarity of two networks
//       (two names a line) and a score file of "name name score" triples
//       (self-scores included), as the aligner builds it.
//
// A last word `pruned` or `unpruned` (synth, file, real) has the passes
// leave unread the blocks of columns they cannot change, or read every
// column; without it the solver chooses. Only problems read as rows are
// pruned: a sparse one read through its index of non-zero cells never is.
//
// Prints the side n, the processor seconds spent in the solver, the total (all digits)
// and a checksum of the map, so that two builds can be compared for identical
// results as well as for speed.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "alignment/assignment/hungarian.hpp"
#include "driver/state/score_matrix.hpp"

namespace {

struct Problem {
  std::vector<std::vector<double>> cells;
  std::vector<double*> rows;
};

Problem synthetic(int rows, int cols, double per_row, unsigned seed) {
  Problem p;
  p.cells.assign(rows, std::vector<double>(cols, 0.0));
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<int> column(0, cols - 1);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::poisson_distribution<int> count(per_row);
  for (auto& row : p.cells) {
    const int k = count(rng);
    for (int i = 0; i < k; ++i) {
      const double u = unit(rng);
      row[column(rng)] = u * u;  // skewed towards small similarities, like sequence scores
    }
  }
  return p;
}

// Proteins of a network file in order of first appearance.
std::unordered_map<std::string, int> read_network(const char* file) {
  std::unordered_map<std::string, int> ids;
  std::ifstream in(file);
  std::string line, a, b;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    if (!(words >> a >> b)) continue;
    ids.emplace(a, static_cast<int>(ids.size()));
    ids.emplace(b, static_cast<int>(ids.size()));
  }
  return ids;
}

Problem real(const char* net_a, const char* net_b, const char* scores) {
  const auto a = read_network(net_a);
  const auto b = read_network(net_b);
  Problem p;
  p.cells.assign(a.size(), std::vector<double>(b.size(), 0.0));
  std::vector<double> self_a(a.size(), 0.0), self_b(b.size(), 0.0);
  double max_score = 0.0;
  std::ifstream in(scores);
  std::string x, y;
  double s;
  while (in >> x >> y >> s) {
    max_score = std::max(max_score, s);
    auto ia = a.find(x), ib = b.find(y);
    if (ia != a.end() && ib != b.end()) p.cells[ia->second][ib->second] = s;
    ia = a.find(y), ib = b.find(x);
    if (ia != a.end() && ib != b.end()) p.cells[ia->second][ib->second] = s;
    if (x == y) {
      if (auto i = a.find(x); i != a.end()) self_a[i->second] = s;
      if (auto i = b.find(x); i != b.end()) self_b[i->second] = s;
    }
  }
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) {
      double& cell = p.cells[i][j];
      const double c = self_a[i] != 0 && self_b[j] != 0 ? cell / std::sqrt(self_a[i] * self_b[j])
                                                        : cell / max_score;
      cell = c > 1 ? cell / std::max(self_a[i], self_b[j]) : c;
    }
  return p;
}

// A matrix saved as two 32-bit sizes (rows, columns) and then its cells,
// row by row, as doubles in the machine's byte order.
Problem from_file(const char* path) {
  Problem p;
  std::ifstream in(path, std::ios::binary);
  int32_t dims[2] = {0, 0};
  in.read(reinterpret_cast<char*>(dims), sizeof dims);
  p.cells.assign(dims[0], std::vector<double>(dims[1], 0.0));
  for (auto& row : p.cells) in.read(reinterpret_cast<char*>(row.data()), sizeof(double) * dims[1]);
  return p;
}

Problem dense(int rows, int cols) {
  Problem p;
  p.cells.assign(rows, std::vector<double>(cols, 0.0));
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (auto& row : p.cells)
    for (double& cell : row) cell = 1.0 - unit(rng);
  return p;
}

// Solves p and prints its size, the processor seconds (both threads), the
// total and a checksum of the map; with `elapsed`, the elapsed seconds too.
void solve_and_report(Problem& p, const char* label, bool elapsed,
                      assignment::SolverOptions options = {}) {
  const int rows = static_cast<int>(p.cells.size());
  const int cols = rows ? static_cast<int>(p.cells[0].size()) : 0;
  // The cells in one block, laid out as the aligner's tables are.
  ScoreMatrix matrix = Alloc2(std::max(rows, 1), std::max(cols, 1));
  for (int i = 0; i < rows; ++i) std::copy(p.cells[i].begin(), p.cells[i].end(), matrix[i]);
  IdList row_ids(rows), col_ids(cols);
  for (int i = 0; i < rows; ++i) row_ids[i] = i;
  for (int j = 0; j < cols; ++j) col_ids[j] = j;

  // Processor time first: the machine is shared.
  const std::clock_t start = std::clock();
  const auto wall_start = std::chrono::steady_clock::now();
  CHungarian solver(matrix, options);
  solver.hungarian(row_ids, col_ids);
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall_start;
  Free(std::max(rows, 1), matrix);

  const int n = std::max(rows, cols);
  const int32_t* map = solver.get_map();
  uint64_t checksum = 1469598103934665603ull;
  for (int r = 0; r < n; ++r) checksum = (checksum ^ static_cast<uint32_t>(map[r])) * 1099511628211ull;
  std::printf("%s%d x %d  n %d  %.3f s", label, rows, cols, n, seconds);
  if (elapsed) std::printf(" (%.3f s elapsed)", wall.count());
  std::printf("  total %.17g  map %016llx\n", solver.get_score_mapping(),
              static_cast<unsigned long long>(checksum));
}

}  // namespace

// Solves `count` small random problems; prints the total time and results.
int small_problems(int count, int side, double per_row) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> size(1, side);
  double seconds = 0.0, sum = 0.0;
  for (int k = 0; k < count; ++k) {
    const int rows = size(rng), cols = size(rng);
    Problem p = synthetic(rows, cols, std::min<double>(per_row, cols), static_cast<unsigned>(rng()));
    for (auto& row : p.cells) p.rows.push_back(row.data());
    IdList row_ids(rows), col_ids(cols);
    for (int i = 0; i < rows; ++i) row_ids[i] = i;
    for (int j = 0; j < cols; ++j) col_ids[j] = j;
    const std::clock_t start = std::clock();
    CHungarian solver(p.rows.data());
    solver.hungarian(row_ids, col_ids);
    seconds += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    sum += solver.get_score_mapping();
  }
  std::printf("%d problems up to %d x %d  %.3f s  totals %.17g\n", count, side, side, seconds, sum);
  return 0;
}

int main(int argc, char** argv) {
  Problem p;
  assignment::SolverOptions options;
  const std::string last = argc > 1 ? argv[argc - 1] : "";
  if (last == "pruned" || last == "unpruned") {
    options.pruning = last == "pruned" ? assignment::SolverOptions::Pruning::kOn
                                       : assignment::SolverOptions::Pruning::kOff;
    --argc;
  }
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "small" && argc >= 4)
    return small_problems(std::atoi(argv[2]), std::atoi(argv[3]), argc > 4 ? std::atof(argv[4]) : 8.0);
  if (mode == "dense" && argc == 4) {
    p = dense(std::atoi(argv[2]), std::atoi(argv[3]));
    const SlackPassForm usual = slack_pass_form();
    for (SlackPassForm form : {SlackPassForm::kPlain, SlackPassForm::kAvx2, SlackPassForm::kAvx512}) {
      if (!slack_passes_supported(form)) continue;
      slack_pass_form() = form;
      const std::string label = std::string("dense, ") + slack_passes(form).name + ": ";
      solve_and_report(p, label.c_str(), true);
    }
    slack_pass_form() = usual;
    return 0;
  }
  if (mode == "synth" && argc >= 4) {
    p = synthetic(std::atoi(argv[2]), std::atoi(argv[3]), argc > 4 ? std::atof(argv[4]) : 8.0,
                  argc > 5 ? std::atoi(argv[5]) : 1);
  } else if (mode == "file" && argc == 3) {
    p = from_file(argv[2]);
  } else if (mode == "real" && argc == 5) {
    p = real(argv[2], argv[3], argv[4]);
  } else {
    std::fprintf(stderr,
                 "usage: hungarian_bench synth ROWS COLS [PER_ROW [SEED]]\n"
                 "       hungarian_bench small COUNT SIDE [PER_ROW]\n"
                 "       hungarian_bench dense ROWS COLS\n"
                 "       hungarian_bench file MATRIX\n"
                 "       (synth, file, real: a last word pruned or unpruned to choose)\n"
                 "       hungarian_bench real NET_A NET_B SCORES\n");
    return 2;
  }
  solve_and_report(p, last == "pruned" || last == "unpruned" ? (last + ": ").c_str() : "", false,
                   options);
  return 0;
}
