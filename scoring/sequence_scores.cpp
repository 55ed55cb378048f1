#include "scoring/sequence_scores.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "common/diagnostics.hpp"
#include "common/split_work.hpp"
#include "common/text_input.hpp"
#include "scoring/label_ids.hpp"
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

// What one part of the score file gave.
struct ScoresPart {
  std::vector<double> selfA;       // largest self-score of each protein of A
  std::vector<double> selfB;       // largest self-score of each protein of B
  std::vector<ScoredCell> cross;   // positive cross-network scores, as read
  double max_score = 0;            // largest score of any pair of the networks
  bool cut_triple = false;         // the part ended inside a triple
  long error_line = 0;             // line of the first malformed triple (0: none)
  std::string error;               // what is wrong with it
  long relabelled = 0;             // labels found only by a leading '.' added or dropped
  std::vector<std::string> relabelled_first;  // the first few of them, each once

  void note_relabelled(std::string_view label) {
    ++relabelled;
    if (relabelled_first.size() < 3 &&
        std::find(relabelled_first.begin(), relabelled_first.end(), label) == relabelled_first.end())
      relabelled_first.emplace_back(label);
  }
};

// Reads triples from `in` into `part` until the input ends or a triple is
// malformed (recorded, not reported: the caller knows which error comes
// first in the file). `bytes`, the size of the part when known, sets how
// many cross-network scores to make room for at once.
void read_part(meridox::TextInput& in, const LabelIdTable& labels, off_t bytes, ScoresPart& part) {
  part.selfA.assign(static_cast<std::size_t>(labels.size_a()), 0.0);
  part.selfB.assign(static_cast<std::size_t>(labels.size_b()), 0.0);
  // A triple takes some 16 bytes or more; room beyond what is used is never
  // touched, so it costs address space only.
  constexpr off_t kMostReserved = off_t{1} << 26;
  part.cross.reserve(static_cast<std::size_t>(std::min(bytes / 16, kMostReserved)));
  auto reject = [&](std::string what) {
    part.error_line = in.line();
    part.error = std::move(what);
  };
  std::string_view token;
  LabelIds ids[2];
  while (in.next_token(token)) {
    int k = 0;
    for (;;) {
      if (token.size() > kMaxScoreLabel) {
        return reject("protein label longer than " + std::to_string(kMaxScoreLabel) +
                      " characters");
      }
      if (token.find('\0') != std::string_view::npos) {
        return reject("protein label holding a NUL byte");
      }
      ids[k] = labels.find(token);
      if (labels.written_otherwise(token, ids[k])) part.note_relabelled(token);
      if (!in.next_token(token)) {
        part.cut_triple = true;
        return reject(k == 0 ? "incomplete triple: a label and a score are missing"
                             : "incomplete triple: the score is missing");
      }
      if (++k == 2) break;
    }
    double s;
    if (!parse_score(token, s)) {
      return reject("score is not a finite number: '" + std::string(token) + "'");
    }
    // Of the pairs within one network only the self-scores are ever read
    // (they normalise the pair scores); the others count towards the largest
    // score but are not kept. A score of 0 or below never changes a cell.
    const ScoreCell target = classify_triple(ids[0], ids[1]);
    switch (target.kind) {
      case ScoreCell::kNone: continue;
      case ScoreCell::kSelfA: part.selfA[target.row] = std::max(part.selfA[target.row], s); break;
      case ScoreCell::kSelfB: part.selfB[target.row] = std::max(part.selfB[target.row], s); break;
      case ScoreCell::kCross:
        if (s > 0) part.cross.push_back({target.row, target.column, s});
        break;
      case ScoreCell::kWithinA:
      case ScoreCell::kWithinB: break;
    }
    if (s > part.max_score) part.max_score = s;
  }
}

// A stream over bytes [begin, end) of an open file, read with pread so that
// several streams can share the file.
struct FileRange {
  int fd;       // the file
  off_t next;   // next byte to read
  off_t end;    // one past the last byte
};

ssize_t read_range(void* cookie, char* buffer, std::size_t size) {
  auto* range = static_cast<FileRange*>(cookie);
  const off_t left = range->end - range->next;
  if (left <= 0) return 0;
  const ssize_t got = pread(range->fd, buffer, std::min<off_t>(left, static_cast<off_t>(size)),
                            range->next);
  if (got > 0) range->next += got;
  return got;
}

std::FILE* open_range(FileRange& range) {
  cookie_io_functions_t io{};
  io.read = read_range;
  return fopencookie(&range, "r", io);
}

// Where a second reader can start in a large plain file (of split_floor()
// bytes or more): just after the
// first line break from the middle on; 0 when the file is better read whole
// (small, compressed, not a regular file, or no line break).
off_t second_half_start(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < meridox::split_floor()) return 0;
  unsigned char magic[2] = {0, 0};
  if (pread(fd, magic, 2, 0) == 2 && magic[0] == 0x1f && magic[1] == 0x8b) return 0;
  char block[4096];
  for (off_t at = st.st_size / 2; at < st.st_size;) {
    const ssize_t got = pread(fd, block, sizeof block, at);
    if (got <= 0) return 0;
    if (const void* nl = std::memchr(block, '\n', static_cast<std::size_t>(got))) {
      const off_t cut = at + (static_cast<const char*>(nl) - block) + 1;
      return cut < st.st_size ? cut : 0;
    }
    at += got;
  }
  return 0;
}

// Line breaks in bytes [0, end) of the file: the line number offset of a
// reader that starts at `end`.
long lines_before(int fd, off_t end) {
  long lines = 0;
  std::vector<char> block(std::size_t{1} << 20);
  for (off_t at = 0; at < end;) {
    const ssize_t got = pread(fd, block.data(), std::min<off_t>(end - at, block.size()), at);
    if (got <= 0) break;
    lines += std::count(block.data(), block.data() + got, '\n');
    at += got;
  }
  return lines;
}

// Reads the file in two halves on two threads; false when the first half
// ends inside a triple (the halves do not meet at a triple boundary).
bool read_in_halves(const char* path, int fd, off_t cut, const LabelIdTable& labels,
                    ScoresPart parts[2]) {
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  FileRange ranges[2] = {{fd, 0, cut}, {fd, cut, st.st_size}};
  auto read_half = [&](int half) {
    std::FILE* stream = open_range(ranges[half]);
    if (stream == nullptr) meridox::fail_to_open(path, std::strerror(errno));
    meridox::TextInput in;
    in.attach(stream);
    read_part(in, labels, ranges[half].end - ranges[half].next, parts[half]);
    std::fclose(stream);
  };
  std::thread second(read_half, 1);
  read_half(0);
  second.join();
  if (parts[0].cut_triple) return false;
  if (parts[1].error_line > 0) parts[1].error_line += lines_before(fd, cut);
  return true;
}

// Warns when labels of the file were found as a protein whose name has a
// leading '.' where the label has none, or the other way round: the name
// index does not tell the two apart, so their scores went to that protein.
void warn_relabelled(const char* path, const ScoresPart parts[2], int used) {
  long count = 0;
  std::vector<std::string> first;
  for (int k = 0; k < used; ++k) {
    count += parts[k].relabelled;
    for (const std::string& label : parts[k].relabelled_first)
      if (first.size() < 3 && std::find(first.begin(), first.end(), label) == first.end())
        first.push_back(label);
  }
  if (count == 0) return;
  std::string examples;
  for (const std::string& label : first) examples += (examples.empty() ? "" : ", ") + label;
  meridox::warn(std::to_string(count) + " labels of " + path + " (" + examples +
                (count > static_cast<long>(first.size()) ? ", ..." : "") +
                ") name a protein only once a leading '.' is added or dropped; their scores "
                "were filed under that protein");
}

}  // namespace

RawScores read_raw_scores(const std::string& path_text, const CNodes& nodes_a,
                          const CNodes& nodes_b) {
  const char* path = path_text.c_str();
  meridox::TextInput in;
  if (!in.open(path)) meridox::fail_to_open(path, in.error());
  const LabelIdTable labels(nodes_a, nodes_b);

  // A large file is read on both cores, one half each. The largest score
  // per cell, per self-score and overall does not depend on the order of
  // the triples, so the halves give exactly what one reading gives.
  ScoresPart parts[2];
  int used = 1;
  const int fd = open(path, O_RDONLY);
  if (fd >= 0) {
    const off_t cut = second_half_start(fd);
    if (cut > 0 && read_in_halves(path, fd, cut, labels, parts)) used = 2;
    close(fd);
  }
  if (used == 1) {
    parts[0] = ScoresPart{};
    parts[1] = ScoresPart{};
    struct stat st;
    read_part(in, labels, stat(path, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 0, parts[0]);
  }
  for (int k = 0; k < used; ++k) {
    if (parts[k].error_line > 0) meridox::fail_at(path, parts[k].error_line, parts[k].error);
  }
  warn_relabelled(path, parts, used);

  RawScores raw;
  raw.self_a = std::move(parts[0].selfA);
  raw.self_b = std::move(parts[0].selfB);
  raw.max_score = parts[0].max_score;
  std::vector<ScoredCell>& cross = parts[0].cross;
  if (used == 2) {
    for (std::size_t i = 0; i < raw.self_a.size(); ++i) {
      raw.self_a[i] = std::max(raw.self_a[i], parts[1].selfA[i]);
    }
    for (std::size_t j = 0; j < raw.self_b.size(); ++j) {
      raw.self_b[j] = std::max(raw.self_b[j], parts[1].selfB[j]);
    }
    raw.max_score = std::max(raw.max_score, parts[1].max_score);
    cross.insert(cross.end(), parts[1].cross.begin(), parts[1].cross.end());
    parts[1] = ScoresPart{};
  }
  raw.cross = largest_scores_table(labels.size_a(), labels.size_b(), cross);
  return raw;
}

void ReadBlast(const char* path) {
  RawScores raw = read_raw_scores(path, *nodesA, *nodesB);
  AA = std::move(raw.self_a);
  BB = std::move(raw.self_b);
  AB = std::move(raw.cross);
  MaxScore = raw.max_score;
}
