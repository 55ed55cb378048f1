#include "scoring/sequence_scores.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "scoring/score_cell.hpp"
#include "state/run_state.hpp"

bool parse_score(std::string_view token, double& value) {
  const char* first = token.data();
  const char* last = first + token.size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec == std::errc() && end == last) return std::isfinite(value);
  // Forms that from_chars leaves to strtod: a leading '+', hexadecimal
  // numbers, and values beyond the range of a double.
  std::string copy(token);
  char* stop = nullptr;
  value = std::strtod(copy.c_str(), &stop);
  return !copy.empty() && stop == copy.c_str() + copy.size() && std::isfinite(value);
}

namespace {

// Cells waiting for their score. The cells of a large file are scattered over
// gigabytes of matrix, and updating them in file order misses the cache and
// the address translation buffers on almost every triple. Updates are
// therefore collected in batches, and a second thread applies each batch in
// address order, sweeping the matrix once per batch, while the reader parses
// the next one. Keeping the largest score does not depend on the order of the
// updates, so the cells end as a one-by-one reading would leave them.
class CellUpdates {
 public:
  CellUpdates() : applier_([this] { apply_batches(); }) { filling_.reserve(kBatch); }
  ~CellUpdates() { finish(); }
  CellUpdates(const CellUpdates&) = delete;
  CellUpdates& operator=(const CellUpdates&) = delete;

  void add(double* cell, double score) {
    filling_.push_back({cell, score});
    if (filling_.size() == kBatch) hand_over();
  }
  // Applies every update added so far and stops the second thread.
  void finish() {
    if (!applier_.joinable()) return;
    hand_over();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished_ = true;
    }
    changed_.notify_all();
    applier_.join();
  }

 private:
  static constexpr std::size_t kBatch = std::size_t{1} << 18;
  struct Pending {
    double* cell;  // the matrix cell the score is for
    double score;  // the score read
  };

  // Passes the filled batch to the second thread once it is free.
  void hand_over() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !ready_full_; });
    std::swap(filling_, ready_);
    ready_full_ = true;
    lock.unlock();
    changed_.notify_all();
    filling_.clear();
  }

  void apply_batches() {
    for (;;) {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return ready_full_ || finished_; });
      if (!ready_full_) return;
      lock.unlock();
      std::sort(ready_.begin(), ready_.end(),
                [](const Pending& x, const Pending& y) { return x.cell < y.cell; });
      for (const Pending& p : ready_) {
        if (p.score > *p.cell) *p.cell = p.score;
      }
      ready_.clear();
      lock.lock();
      ready_full_ = false;
      lock.unlock();
      changed_.notify_all();
    }
  }

  std::vector<Pending> filling_;      // batch being read (reader thread only)
  std::vector<Pending> ready_;        // batch being applied (owned by the applier while full)
  bool ready_full_ = false;           // ready_ holds a batch not yet applied
  bool finished_ = false;             // no batch will follow
  std::mutex mutex_;                  // guards ready_full_ and finished_
  std::condition_variable changed_;   // signals a change of either flag
  std::thread applier_;               // applies the batches
};

}  // namespace

void ReadBlast(const char* path) {
  MaxScore = 0;
  meridox::TextInput in;
  if (!in.open(path)) meridox::fail_to_open(path, in.error());

  CellUpdates updates;
  // Stops the applier before the process ends on a malformed triple.
  auto reject = [&](const std::string& what) {
    updates.finish();
    meridox::fail_at(path, in.line(), what);
  };
  auto look_up = [&](std::string_view label) {
    if (label.size() > kMaxScoreLabel) {
      reject("protein label longer than " + std::to_string(kMaxScoreLabel) + " characters");
    }
    const uint64_t hash = CTrieTree::Hash(label);
    return LabelIds{nodesA->Search(label, hash), nodesB->Search(label, hash)};
  };

  std::string_view token;
  while (in.next_token(token)) {
    LabelIds first = look_up(token);
    if (!in.next_token(token)) reject("incomplete triple: a label and a score are missing");
    LabelIds second = look_up(token);
    if (!in.next_token(token)) reject("incomplete triple: the score is missing");
    double s;
    if (!parse_score(token, s)) {
      reject("score is not a finite number: '" + std::string(token) + "'");
    }

    // Of the pairs within one network only the self-scores are ever read
    // (they normalise the pair scores); the others count towards MaxScore
    // but are not kept, which spares touching gigabytes of matrix.
    const ScoreCell target = classify_triple(first, second);
    double* cell = nullptr;
    switch (target.kind) {
      case ScoreCell::kNone: continue;
      case ScoreCell::kSelfA: cell = &AA[target.row][target.row]; break;
      case ScoreCell::kSelfB: cell = &BB[target.row][target.row]; break;
      case ScoreCell::kCross: cell = &AB[target.row][target.column]; break;
      case ScoreCell::kWithinA:
      case ScoreCell::kWithinB: break;
    }
    if (s > MaxScore) MaxScore = s;
    if (cell != nullptr) updates.add(cell, s);
  }
  updates.finish();
}
