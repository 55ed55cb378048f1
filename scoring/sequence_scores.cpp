#include "scoring/sequence_scores.hpp"


#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/number_parsing.hpp"
#include "common/huge_pages.hpp"
#include "common/parted_input.hpp"
#include "common/split_work.hpp"
#include "common/text_input.hpp"
#include "common/token_blocks.hpp"
#include "network/relabelled_labels.hpp"
#include "scoring/label_ids.hpp"
#include "scoring/score_cell.hpp"
#include "scoring/sequence_scores_table.hpp"

bool parse_score(std::string_view token, double& value) {
  return meridox::parse_finite(token, value);
}

namespace {

// What one part of the score file gave.
struct ScoresPart {
  std::vector<double> selfA;       // largest self-score of each protein of A
  std::vector<double> selfB;       // largest self-score of each protein of B
  std::vector<ScoredCell> cross;   // positive cross-network scores, as read
  double max_score = 0;            // largest score of any pair of the networks
  bool cut_triple = false;         // the part ended inside a triple
  long lines = 0;                  // line breaks in the part (all of it read)
  long error_line = 0;             // line of the first malformed triple (0: none)
  std::string error;               // what is wrong with it
  RelabelledLabels relabelled;     // labels found only by a leading '.' added or dropped
};

// The first white-space byte at or after p, which must come before any
// unreadable byte; `nul` is set when a NUL byte is passed over.
inline const char* token_end(const char* p, bool& nul) {
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time: the lowest byte below '!' (white space, NUL and
    // other control bytes) is found exactly by the borrow test.
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    for (;;) {
      uint64_t w;
      std::memcpy(&w, p, sizeof w);
      const uint64_t low = (w - kOnes * '!') & ~w & (kOnes * 0x80);
      if (low == 0) {
        p += sizeof w;
        continue;
      }
      p += std::countr_zero(low) / 8;
      if (meridox::is_space(*p)) return p;
      nul |= *p == '\0';
      ++p;
    }
  }
  for (; !meridox::is_space(*p); ++p) nul |= *p == '\0';
  return p;
}

// Reads triples from blocks of whole tokens (TokenBlocks) into a part. A
// triple may run across blocks; lines are counted only by block, and
// exactly where an error is found.
class TripleParser {
 public:
  TripleParser(const LabelIdTable& labels, off_t bytes, ScoresPart& part)
      : labels_(labels), part_(part) {
    part.selfA.assign(static_cast<std::size_t>(labels.size_a()), 0.0);
    part.selfB.assign(static_cast<std::size_t>(labels.size_b()), 0.0);
    // A triple takes some 16 bytes or more; room beyond what is used is
    // never touched, so it costs address space only.
    constexpr off_t kMostReserved = off_t{1} << 26;
    meridox::reserve_on_huge_pages(part.cross, static_cast<std::size_t>(std::min(bytes / 16, kMostReserved)));
  }

  // Reads the triples of block [p, end); false at a malformed triple (recorded).
  bool parse(const char* p, const char* end) {
    const char* const block = p;
    const char* last_token = p;
    for (;;) {
      while (p < end && meridox::is_space(*p)) ++p;
      if (p >= end) break;
      const char* const token = p;
      bool nul = false;
      p = token_end(p, nul);
      last_token = token;
      const auto length = static_cast<std::size_t>(p - token);
      if (field_ < 2) {
        if (length > kMaxScoreLabel) {
          return reject(block, token, "protein label longer than " +
                                          std::to_string(kMaxScoreLabel) + " characters");
        }
        if (nul) return reject(block, token, "protein label holding a NUL byte");
        keys_[field_++] = labels_.key_of(token, length);
        continue;
      }
      field_ = 0;
      double s;
      if (!parse_score(std::string_view(token, length), s)) {
        return reject(block, token,
                      "score is not a finite number: '" + std::string(token, length) + "'");
      }
      if (carried_ > 0) {
        // A triple begun in the last block: its first labels are looked up.
        for (int f = carried_; f < 2; ++f) carried_ids_[f] = find(keys_[f]);
        carried_ = 0;
        store(carried_ids_[0], carried_ids_[1], s);
        continue;
      }
      batch_[batched_++] = {keys_[0], keys_[1], s};
      if (batched_ == kBatch) store_batch();
    }
    store_batch();
    if (field_ != 0) {
      // The labels stay in this block only: look them up now.
      for (int f = carried_; f < field_; ++f) carried_ids_[f] = find(keys_[f]);
      carried_ = field_;
      last_token_line_ = line_at(block, last_token);
    }
    part_.lines += std::count(block, end, '\n');
    return true;
  }

  // At the end of the part: records a triple left incomplete.
  void finish() {
    if (field_ == 0) return;
    part_.cut_triple = true;
    part_.error_line = last_token_line_;
    part_.error = field_ == 1 ? "incomplete triple: a label and a score are missing"
                              : "incomplete triple: the score is missing";
  }

 private:
  long line_at(const char* block, const char* at) const {
    return part_.lines + 1 + std::count(block, at, '\n');
  }
  bool reject(const char* block, const char* at, std::string what) {
    part_.error_line = line_at(block, at);
    part_.error = std::move(what);
    return false;
  }

  // The ids of a label, noting it when it matched a protein only through a
  // leading '.' added or dropped. The label must still be in place.
  LabelIds find(const LabelIdTable::Key& key) {
    const LabelIds ids = labels_.find(key);
    if (labels_.written_otherwise(key, ids)) {
      part_.relabelled.note(std::string_view(key.text - key.dotted, key.length + key.dotted));
    }
    return ids;
  }

  // The triples gathered since the last call, in the order read: their
  // labels have been asked of memory meanwhile.
  void store_batch() {
    for (int k = 0; k < batched_; ++k) {
      const Triple& t = batch_[k];
      const LabelIds first = find(t.first);
      store(first, find(t.second), t.score);
    }
    batched_ = 0;
  }

  // Of the pairs within one network only the self-scores are ever read
  // (they normalise the pair scores); the others count towards the largest
  // score but are not kept. A score of 0 or below never changes a cell.
  void store(LabelIds first, LabelIds second, double s) {
    const ScoreCell target = classify_triple(first, second);
    switch (target.kind) {
      case ScoreCell::kNone: return;
      case ScoreCell::kSelfA: part_.selfA[target.row] = std::max(part_.selfA[target.row], s); break;
      case ScoreCell::kSelfB: part_.selfB[target.row] = std::max(part_.selfB[target.row], s); break;
      case ScoreCell::kCross:
        if (s > 0) part_.cross.push_back({target.row, target.column, s});
        break;
      case ScoreCell::kWithinA:
      case ScoreCell::kWithinB: break;
    }
    if (s > part_.max_score) part_.max_score = s;
  }

  const LabelIdTable& labels_;
  ScoresPart& part_;
  // A triple whose labels are still to be looked up.
  struct Triple {
    LabelIdTable::Key first;
    LabelIdTable::Key second;
    double score;
  };
  static constexpr int kBatch = 16;

  int field_ = 0;                // tokens of the current triple read so far
  LabelIdTable::Key keys_[2]{};  // its labels
  int carried_ = 0;              // labels of it looked up at the end of the last block
  LabelIds carried_ids_[2]{};    // their ids
  Triple batch_[kBatch];         // complete triples not yet stored
  int batched_ = 0;              // how many
  long last_token_line_ = 0;     // line of the last token, when a block ended inside a triple
};

// Reads all of `blocks` into `part`; stops at the first malformed triple.
void read_part(meridox::TokenBlocks& blocks, const LabelIdTable& labels, off_t bytes,
               ScoresPart& part) {
  TripleParser parser(labels, bytes, part);
  const char* begin;
  const char* end;
  while (blocks.next(begin, end)) {
    if (!parser.parse(begin, end)) return;
  }
  parser.finish();
}

// Reads the plain file in two halves on two threads; false when the first
// half ends inside a triple (the halves do not meet at a triple boundary).
bool read_in_halves(const meridox::PartedInput& input, const LabelIdTable& labels, ScoresPart parts[2]) {
  input.read_halves([&](int half, meridox::TokenBlocks::Fill fill, off_t bytes) {
    meridox::TokenBlocks blocks(std::move(fill));
    read_part(blocks, labels, bytes, parts[half]);
  });
  if (parts[0].cut_triple) return false;
  if (parts[1].error_line > 0) parts[1].error_line += parts[0].lines;
  return true;
}

// Reads the whole input: a large compressed file is inflated on a second
// thread. A compressed file is taken to hold some four times its size.
void read_whole(meridox::PartedInput& input, const LabelIdTable& labels, ScoresPart& part) {
  const off_t bytes = input.plain() ? input.size() : input.size() * 4;
  input.read_whole(meridox::split_floor() / 8, [&](meridox::TokenBlocks::Fill fill) {
    meridox::TokenBlocks blocks(std::move(fill));
    read_part(blocks, labels, bytes, part);
  });
}

// Warns when labels of the file were found as a protein whose name has a
// leading '.' where the label has none, or the other way round: the name
// index does not tell the two apart, so their scores went to that protein.
void warn_relabelled(const char* path, const ScoresPart parts[2], int used) {
  RelabelledLabels all;
  for (int k = 0; k < used; ++k) all.add(parts[k].relabelled);
  all.warn(path, "their scores were filed under that protein");
}

}  // namespace

RawScores read_raw_scores(const std::string& path_text, const CNodes& nodes_a,
                          const CNodes& nodes_b) {
  const char* path = path_text.c_str();
  meridox::PartedInput input(path_text);
  const LabelIdTable labels(nodes_a, nodes_b);

  // A large plain file is read on both cores, one half each. The largest
  // score per cell, per self-score and overall does not depend on the order
  // of the triples, so the halves give exactly what one reading gives.
  ScoresPart parts[2];
  int used = 1;
  if (input.cut() > 0 && read_in_halves(input, labels, parts)) {
    used = 2;
  } else {
    parts[0] = ScoresPart{};
    parts[1] = ScoresPart{};
    read_whole(input, labels, parts[0]);
  }
  for (int k = 0; k < used; ++k) {
    if (parts[k].error_line > 0) meridox::fail_at(path, parts[k].error_line, parts[k].error);
  }
  warn_relabelled(path, parts, used);

  RawScores raw;
  raw.self_a = std::move(parts[0].selfA);
  raw.self_b = std::move(parts[0].selfB);
  raw.max_score = parts[0].max_score;
  if (used == 2) {
    for (std::size_t i = 0; i < raw.self_a.size(); ++i) {
      raw.self_a[i] = std::max(raw.self_a[i], parts[1].selfA[i]);
    }
    for (std::size_t j = 0; j < raw.self_b.size(); ++j) {
      raw.self_b[j] = std::max(raw.self_b[j], parts[1].selfB[j]);
    }
    raw.max_score = std::max(raw.max_score, parts[1].max_score);
  }
  std::vector<std::vector<ScoredCell>> cross;
  for (int k = 0; k < used; ++k) cross.push_back(std::move(parts[k].cross));
  raw.cross = largest_cross_scores(labels.size_a(), labels.size_b(), cross);
  return raw;
}
