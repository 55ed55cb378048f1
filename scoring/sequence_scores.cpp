#include "scoring/sequence_scores.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "driver/run_state.hpp"

namespace {

[[noreturn]] void fail_at(const char* path, long line, const std::string& what) {
  meridox::fail(std::string(path) + ":" + std::to_string(line) + ": " + what);
}

// Ids of a label in network A's and network B's registries (negative when absent).
struct LabelIds {
  int32_t a;
  int32_t b;
};

LabelIds look_up(const char* path, const meridox::TextInput& in, std::string_view label) {
  if (label.size() > kMaxScoreLabel) {
    fail_at(path, in.line(),
            "protein label longer than " + std::to_string(kMaxScoreLabel) + " characters");
  }
  return {nodesA->Search(label), nodesB->Search(label)};
}

}  // namespace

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
// the address translation buffers on almost every triple. A batch of updates
// is applied in address order instead, so that the matrix is swept once per
// batch. Keeping the largest score does not depend on the order of updates.
class CellUpdates {
 public:
  CellUpdates() { pending_.reserve(kBatch); }
  void add(double* cell, double score) {
    pending_.push_back({cell, score});
    if (pending_.size() == kBatch) flush();
  }
  void flush() {
    std::sort(pending_.begin(), pending_.end(),
              [](const Pending& x, const Pending& y) { return x.cell < y.cell; });
    for (const Pending& p : pending_) {
      if (p.score > *p.cell) *p.cell = p.score;
    }
    pending_.clear();
  }

 private:
  static constexpr std::size_t kBatch = std::size_t{1} << 18;
  struct Pending {
    double* cell;  // the matrix cell the score is for
    double score;  // the score read
  };
  std::vector<Pending> pending_;
};

}  // namespace

void ReadBlast(const char* path) {
  MaxScore = 0;
  meridox::TextInput in;
  if (!in.open(path)) meridox::fail(std::string("cannot open ") + path + ": " + in.error());

  CellUpdates updates;
  std::string_view token;
  while (in.next_token(token)) {
    LabelIds first = look_up(path, in, token);
    if (!in.next_token(token)) fail_at(path, in.line(), "incomplete triple: a label and a score are missing");
    LabelIds second = look_up(path, in, token);
    if (!in.next_token(token)) fail_at(path, in.line(), "incomplete triple: the score is missing");
    double s;
    if (!parse_score(token, s)) {
      fail_at(path, in.line(), "score is not a finite number: '" + std::string(token) + "'");
    }

    const int32_t aHi = std::max(first.a, second.a), aLo = std::min(first.a, second.a);
    const int32_t bHi = std::max(first.b, second.b), bLo = std::min(first.b, second.b);
    // Of the pairs within one network only the self-scores are ever read
    // (they normalise the pair scores); the others count towards MaxScore
    // but are not kept, which spares touching gigabytes of matrix.
    double* cell;
    if (aLo >= 0) {
      cell = aHi == aLo ? &AA[aHi][aLo] : nullptr;
    } else if (aHi >= 0 && bHi >= 0) {
      cell = &AB[aHi][bHi];
    } else if (bLo >= 0) {
      cell = bHi == bLo ? &BB[bHi][bLo] : nullptr;
    } else {
      continue;
    }
    if (s > MaxScore) MaxScore = s;
    if (cell != nullptr) updates.add(cell, s);
  }
  updates.flush();
}
