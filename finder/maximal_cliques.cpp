#include "finder/maximal_cliques.hpp"

#include <algorithm>
#include <bit>

namespace finder {

std::vector<int32_t> degeneracy_order(const Graph& graph) {
  // Bucket queue keyed by remaining degree: `sorted` holds the proteins by
  // current degree, `start[d]` the first position of degree d.
  const int32_t n = graph.size();
  std::vector<int32_t> degree(n), position(n), sorted(n);
  int32_t max_degree = 0;
  for (int32_t p = 0; p < n; ++p) {
    degree[p] = graph.degree(p);
    max_degree = std::max(max_degree, degree[p]);
  }
  std::vector<int32_t> start(max_degree + 2, 0);
  for (int32_t p = 0; p < n; ++p) ++start[degree[p] + 1];
  for (int32_t d = 0; d <= max_degree; ++d) start[d + 1] += start[d];
  std::vector<int32_t> fill(start.begin(), start.end() - 1);
  for (int32_t p = 0; p < n; ++p) {
    position[p] = fill[degree[p]]++;
    sorted[position[p]] = p;
  }
  for (int32_t i = 0; i < n; ++i) {
    int32_t v = sorted[i];
    for (const int32_t* w = graph.neighbours_begin(v); w != graph.neighbours_end(v); ++w) {
      int32_t u = *w;
      if (position[u] <= i || degree[u] <= degree[v]) continue;
      // Move u to the front of its bucket, then shrink its degree by one.
      int32_t du = degree[u];
      int32_t front = std::max(start[du], i + 1);
      int32_t other = sorted[front];
      std::swap(sorted[front], sorted[position[u]]);
      position[other] = position[u];
      position[u] = front;
      start[du] = front + 1;
      --degree[u];
    }
  }
  return sorted;
}

namespace {

using Word = uint64_t;
constexpr int kWordBits = 64;

int words_for(int bits) { return (bits + kWordBits - 1) / kWordBits; }
void set_bit(Word* set, int i) { set[i / kWordBits] |= Word{1} << (i % kWordBits); }
void clear_bit(Word* set, int i) { set[i / kWordBits] &= ~(Word{1} << (i % kWordBits)); }

int count_bits(const Word* set, int words) {
  int total = 0;
  for (int w = 0; w < words; ++w) total += std::popcount(set[w]);
  return total;
}

int count_common(const Word* a, const Word* b, int words) {
  int total = 0;
  for (int w = 0; w < words; ++w) total += std::popcount(a[w] & b[w]);
  return total;
}

bool is_empty(const Word* set, int words) {
  for (int w = 0; w < words; ++w)
    if (set[w] != 0) return false;
  return true;
}

// Calls f(i) for every set bit i in ascending order.
template <typename F>
void for_each_bit(const Word* set, int words, F f) {
  for (int w = 0; w < words; ++w) {
    for (Word bits = set[w]; bits != 0; bits &= bits - 1) f(w * kWordBits + std::countr_zero(bits));
  }
}

// The search around one start protein v. Its neighbours after it in the
// degeneracy order are the candidates (local ids 0..np-1); those before it are
// excluded from the start (local ids np..np+nx-1), since every clique holding
// one of them is found from an earlier start.
class LocalSearch {
 public:
  LocalSearch(const Graph& graph, int32_t min_size, CliqueList& out)
      : graph_(graph), min_size_(min_size), out_(out), local_of_(graph.size(), -1) {}

  // Searches around `v`, taking at most `allowed` steps (0: no limit); false
  // when the limit stopped it. steps() tells how many it took.
  bool run(int32_t v, const std::vector<int32_t>& rank, uint64_t allowed);
  uint64_t steps() const { return steps_; }

 private:
  void build(int32_t v, const std::vector<int32_t>& rank);
  void expand(int depth, int r_size);
  Word* level(int depth) { return stack_.data() + std::size_t(depth) * level_words_; }
  Word* row_p(int u) { return rows_p_.data() + std::size_t(u) * wp_; }
  Word* row_x(int u) { return rows_x_.data() + std::size_t(u) * wx_; }
  void report(int r_size);

  const Graph& graph_;
  int32_t min_size_;              // smallest clique worth reporting
  CliqueList& out_;               // where maximal cliques go
  std::vector<int32_t> local_of_; // protein -> local id during a search, else -1
  std::vector<int32_t> global_;   // local id -> protein
  int np_ = 0, nx_ = 0;           // numbers of candidates and of excluded proteins
  int wp_ = 0, wx_ = 0;           // words of a candidate set and of an excluded set
  std::vector<Word> rows_p_;      // for every local id: its neighbours among the candidates
  std::vector<Word> rows_x_;      // for every candidate: its neighbours among the excluded
  int level_words_ = 0;           // words of one recursion level's sets
  std::vector<Word> stack_;       // per level: P, XP (excluded candidates), XX, branch set
  std::vector<int32_t> r_;        // current clique as local candidate ids (start excluded)
  std::vector<int32_t> clique_;   // scratch for reporting
  int32_t start_ = 0;             // the start protein
  uint64_t steps_ = 0;            // steps (calls of expand) of the current search
  uint64_t allowed_ = 0;          // steps allowed; 0: no limit
  bool cut_ = false;              // the limit was reached
};

void LocalSearch::build(int32_t v, const std::vector<int32_t>& rank) {
  global_.clear();
  for (const int32_t* w = graph_.neighbours_begin(v); w != graph_.neighbours_end(v); ++w)
    if (rank[*w] > rank[v]) global_.push_back(*w);
  np_ = static_cast<int>(global_.size());
  for (const int32_t* w = graph_.neighbours_begin(v); w != graph_.neighbours_end(v); ++w)
    if (rank[*w] < rank[v]) global_.push_back(*w);
  nx_ = static_cast<int>(global_.size()) - np_;
  for (int l = 0; l < np_ + nx_; ++l) local_of_[global_[l]] = l;
  wp_ = words_for(np_);
  wx_ = words_for(nx_);
  rows_p_.assign(std::size_t(np_ + nx_) * wp_, 0);
  rows_x_.assign(std::size_t(np_) * wx_, 0);
  for (int a = 0; a < np_; ++a) {
    int32_t p = global_[a];
    for (const int32_t* w = graph_.neighbours_begin(p); w != graph_.neighbours_end(p); ++w) {
      int32_t l = local_of_[*w];
      if (l < 0) continue;
      set_bit(row_p(l), a);
      if (l >= np_) set_bit(row_x(a), l - np_);
    }
  }
  for (int l = 0; l < np_ + nx_; ++l) local_of_[global_[l]] = -1;
}

bool LocalSearch::run(int32_t v, const std::vector<int32_t>& rank, uint64_t allowed) {
  start_ = v;
  allowed_ = allowed;
  cut_ = false;
  steps_ = 0;
  int later = 0;
  for (const int32_t* w = graph_.neighbours_begin(v); w != graph_.neighbours_end(v); ++w)
    if (rank[*w] > rank[v]) ++later;
  if (later + 1 < min_size_) return true;
  build(v, rank);
  level_words_ = 3 * wp_ + wx_;
  stack_.assign(std::size_t(np_ + 2) * level_words_, 0);
  r_.assign(np_ + 1, 0);
  Word* top = level(0);
  for (int a = 0; a < np_; ++a) set_bit(top, a);
  for (int b = 0; b < nx_; ++b) set_bit(top + 2 * wp_, b);
  expand(0, 1);
  return !cut_;
}

void LocalSearch::report(int r_size) {
  clique_.clear();
  clique_.push_back(start_);
  for (int i = 1; i < r_size; ++i) clique_.push_back(global_[r_[i]]);
  std::sort(clique_.begin(), clique_.end());
  out_.add(clique_.data(), clique_.data() + clique_.size());
}

void LocalSearch::expand(int depth, int r_size) {
  if (++steps_ > allowed_ && allowed_ > 0) cut_ = true;
  if (cut_) return;
  Word* p = level(depth);
  Word* xp = p + wp_;
  Word* xx = xp + wp_;
  Word* branch = xx + wx_;
  int p_count = count_bits(p, wp_);
  if (r_size + p_count < min_size_) return;
  if (p_count == 0) {
    if (is_empty(xp, wp_) && is_empty(xx, wx_)) report(r_size);
    return;
  }

  // Pivot: the protein of P or X with most neighbours in P; only P's members
  // outside its neighbourhood need a branch of their own.
  int best = -1, best_count = -1;
  auto consider = [&](int u) {
    if (best_count == p_count) return;
    int c = count_common(p, row_p(u), wp_);
    if (c > best_count) best = u, best_count = c;
  };
  for_each_bit(p, wp_, consider);
  for_each_bit(xp, wp_, consider);
  for_each_bit(xx, wx_, [&](int b) { consider(np_ + b); });
  const Word* pivot_row = row_p(best);
  for (int w = 0; w < wp_; ++w) branch[w] = p[w] & ~pivot_row[w];

  Word* next = level(depth + 1);
  for_each_bit(branch, wp_, [&](int u) {
    if (cut_) return;
    const Word* ru = row_p(u);
    const Word* rx = row_x(u);
    for (int w = 0; w < wp_; ++w) {
      next[w] = p[w] & ru[w];
      next[wp_ + w] = xp[w] & ru[w];
    }
    for (int w = 0; w < wx_; ++w) next[2 * wp_ + w] = xx[w] & rx[w];
    r_[r_size] = u;
    expand(depth + 1, r_size + 1);
    clear_bit(p, u);
    set_bit(xp, u);
  });
}

}  // namespace

CliqueList find_maximal_cliques(const Graph& graph, int32_t min_size, ProteinBudget& budget) {
  CliqueList result;
  std::vector<int32_t> order = degeneracy_order(graph);
  std::vector<int32_t> rank(graph.size());
  for (int32_t i = 0; i < graph.size(); ++i) rank[order[i]] = i;
  LocalSearch search(graph, std::max<int32_t>(min_size, 1), result);
  const uint64_t step = ProteinBudget::kSearchStepWork;
  for (int32_t v : order) {
    // At least one step, so that a limited search never becomes unlimited.
    const uint64_t allowed = budget.limited() ? std::max<uint64_t>(budget.remaining(v) / step, 1) : 0;
    if (!search.run(v, rank, allowed)) budget.cut(v);
    budget.charge(v, search.steps() * step);
  }
  return result;
}

}  // namespace finder
