#include "search/annealing.hpp"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "search/portable_random.hpp"

namespace meridox::search {

namespace {

// The temperature ends at this fraction of where it starts: ln(1e-4).
constexpr double kLogCooling = -9.210340371976184;
// Times the chains meet over a run, unless that would leave more moves than
// kLongestStretch between two meetings.
constexpr int64_t kMeetings = 64;
constexpr int64_t kLongestStretch = int64_t{1} << 20;
// Moves between two updates of the temperature.
constexpr int64_t kTemperatureStep = 1024;
// The search starts at this many times the worth of one conserved interaction
// (on the benchmarks, 3 did better than 0.3, 1 and 10).
constexpr double kStartScale = 3.0;

class Chain {
 public:
  Chain(const AlignmentState& start, const Objective& objective, uint64_t seed)
      : state_(start), objective_(&objective), random_(seed), value_(objective.value(start.counts())) {}

  // Runs moves [first, last) of a schedule of `total` moves from temperature t0.
  void run(int64_t first, int64_t last, int64_t total, double t0) {
    for (int64_t m = first; m < last; m += kTemperatureStep) {
      const double t = t0 * portable_exp(kLogCooling * static_cast<double>(m) / total);
      const int64_t stop = std::min(last, m + kTemperatureStep);
      for (int64_t k = m; k < stop; ++k) step(t);
    }
  }

  const AlignmentState& state() const { return state_; }
  double value() const { return value_; }
  int64_t accepted() const { return accepted_; }
  void restart_from(const Chain& other) {
    state_ = other.state_;
    value_ = other.value_;
  }

 private:
  // A partner for x of network `own` from network `other`: next to the
  // partner of a neighbour of x, among x's scored partners, or any.
  template <class PartnerOf>
  int32_t candidate(const InteractionIndex& own, const InteractionIndex& other, int32_t x,
                    PartnerOf partner_of, std::span<const int32_t> scored) {
    const uint32_t kind = random_.below(16);
    if (kind < 10 && own.degree(x) > 0) {
      const auto around = own.partners(x);
      const int32_t via = partner_of(around[random_.below(around.size())]);
      if (via >= 0 && other.degree(via) > 0) {
        const auto next = other.partners(via);
        return next[random_.below(next.size())];
      }
    } else if (kind < 15 && !scored.empty()) {
      return scored[random_.below(scored.size())];
    }
    return static_cast<int32_t>(random_.below(other.size()));
  }
  int32_t candidate_b(int32_t a) {
    return candidate(state_.network_a(), state_.network_b(), a,
                     [&](int32_t v) { return state_.partner_of_a(v); }, state_.scores().partners_of_a(a));
  }
  int32_t candidate_a(int32_t b) {
    return candidate(state_.network_b(), state_.network_a(), b,
                     [&](int32_t y) { return state_.partner_of_b(y); }, state_.scores().partners_of_b(b));
  }

  bool accept(const CountsChange& change, double t) {
    const double after = objective_->value_after(state_.counts(), change);
    const double gain = after - value_;
    // Below e^-40 only a random number of exactly 0 (one in 2^53) would keep the
    // move, so the draw is skipped.
    if (gain >= 0 || (gain / t > -40 && random_.unit() < portable_exp(gain / t))) {
      value_ = after;
      ++accepted_;
      return true;
    }
    return false;
  }

  void step(double t) {
    if (random_.below(2) == 0) {
      const auto& aligned = state_.aligned_a();
      const int32_t a = aligned[random_.below(aligned.size())];
      const int32_t w = candidate_b(a);
      if (w == state_.partner_of_a(a)) return;
      const int32_t other = state_.partner_of_b(w);
      if (other < 0) {
        const CountsChange change = state_.move_b_change(a, w);
        if (accept(change, t)) state_.move_b(a, w, change);
      } else {
        const CountsChange change = state_.swap_change(a, other);
        if (accept(change, t)) state_.swap(a, other, change);
      }
    } else {
      const auto& aligned = state_.aligned_b();
      const int32_t b = aligned[random_.below(aligned.size())];
      const int32_t v = candidate_a(b);
      const int32_t a = state_.partner_of_b(b);
      if (v == a) return;
      if (state_.partner_of_a(v) < 0) {
        const CountsChange change = state_.move_a_change(b, v);
        if (accept(change, t)) state_.move_a(b, v, change);
      } else {
        const CountsChange change = state_.swap_change(a, v);
        if (accept(change, t)) state_.swap(a, v, change);
      }
    }
  }

  AlignmentState state_;        // the chain's alignment
  const Objective* objective_;  // what it maximises
  Random random_;               // the chain's own random numbers
  double value_;                // objective of state_
  int64_t accepted_ = 0;        // moves kept
};

// Runs every chain over moves [first, last), on up to `threads` threads.
void run_chains(std::vector<Chain>& chains, int threads, int64_t first, int64_t last,
                int64_t total, double t0) {
  std::vector<std::thread> workers;
  const std::size_t width = std::max(1, threads);
  for (std::size_t begin = 0; begin < chains.size(); begin += width) {
    const std::size_t end = std::min(chains.size(), begin + width);
    for (std::size_t k = begin + 1; k < end; ++k) {
      workers.emplace_back([&, k] { chains[k].run(first, last, total, t0); });
    }
    chains[begin].run(first, last, total, t0);
    for (auto& w : workers) w.join();
    workers.clear();
  }
}

}  // namespace

double start_temperature(const AlignmentState& state, const Objective& objective) {
  const AlignmentCounts& c = state.counts();
  const double edges = objective.interactions_a + static_cast<double>(c.induced_b);
  const double denominator = edges - static_cast<double>(c.conserved);
  if (denominator <= 0) return kStartScale / std::max(1.0, edges);
  return kStartScale * edges / (denominator * denominator);
}

AlignmentState anneal(const AlignmentState& start, const Objective& objective,
                      const SearchSettings& settings, const ProgressSink& progress) {
  const auto began = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  };
  AlignmentState best = start;
  double best_value = objective.value(start.counts());
  if (start.aligned_a().empty()) return best;

  std::vector<Chain> chains;
  for (int k = 0; k < std::max(1, settings.chains); ++k) {
    chains.emplace_back(start, objective, settings.seed + 0x632BE59BD9B4E019ull * k);
  }
  const double t0 = start_temperature(start, objective);
  // With a time budget the schedule's length is set after a first short
  // stretch, from the speed measured on it.
  const bool timed = settings.seconds > 0;
  int64_t total = timed ? int64_t{1} << 40 : settings.chain_moves;
  int64_t done = 0;
  SearchProgress report;
  while (done < total) {
    int64_t stretch = std::clamp<int64_t>((total + kMeetings - 1) / kMeetings, 1, kLongestStretch);
    if (timed && done == 0) stretch = kTemperatureStep * 32;
    const int64_t until = std::min(total, done + stretch);
    run_chains(chains, settings.threads, done, until, total, t0);
    done = until;
    if (timed) {
      // The schedule's end moves with the speed measured so far.
      const double rate = static_cast<double>(done) / std::max(1e-3, elapsed());
      total = std::max(done, static_cast<int64_t>(rate * settings.seconds));
    }

    std::size_t leader = 0;
    for (std::size_t k = 1; k < chains.size(); ++k) {
      if (chains[k].value() > chains[leader].value()) leader = k;
    }
    if (chains[leader].value() > best_value) {
      best = chains[leader].state();
      best_value = chains[leader].value();
    }
    for (std::size_t k = 0; k < chains.size(); ++k) {
      if (k != leader) chains[k].restart_from(chains[leader]);
    }
    report.moves = done * static_cast<int64_t>(chains.size());
    report.total = total * static_cast<int64_t>(chains.size());
    report.accepted = 0;
    for (const Chain& c : chains) report.accepted += c.accepted();
    report.best = best.counts();
    report.temperature = t0 * portable_exp(kLogCooling * static_cast<double>(done) / total);
    report.seconds = elapsed();
    progress(report);
  }
  return best;
}

}  // namespace meridox::search
