// The sequence score reader: every cell it fills holds the largest score of
// the triples that name its pair, the largest score overall is MaxScore, and
// it refuses exactly the files that are not whitespace-separated triples of
// two labels and a finite number.
#include <cmath>
#include <map>

#include "fuzz/harness.hpp"
#include "scoring/sequence_scores.hpp"
#include "driver/state/run_state.hpp"

namespace {

// Networks A (a1 a2 a3) and B (b1 b2 .b3), read once.
void set_up_networks() {
  static bool done = false;
  if (done) return;
  done = true;
  for (auto [graph, names] : {std::pair{&A, "a1 a2\na2 a3\n"}, std::pair{&B, "b1 b2\nb2 .b3\n"}}) {
    std::string text = names;
    std::FILE* f = fuzz::stream_of(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    meridox::TextInput in;
    in.attach(f, "network");
    graph->Read(in, "network", 1);
    std::fclose(f);
  }
  nodesA = A.get_cnodes();
  nodesB = B.get_cnodes();
  sizeA = A.get_num_nodes();
  sizeB = B.get_num_nodes();
}

// A score as the C library reads one, or false.
bool reference_score(std::string_view token, double& value) {
  const std::string copy(token);
  char* end = nullptr;
  value = std::strtod(copy.c_str(), &end);
  return !copy.empty() && end == copy.c_str() + copy.size() && std::isfinite(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!fuzz::plain_input(data, size)) return 0;
  static const bool ready = (set_up_networks(), true);
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // The cells the file should fill: (row, column) of AA, BB (diagonal only:
  // nothing reads the rest) and AB, with the largest score of each.
  bool malformed = false;
  double max_score = 0;
  std::map<std::pair<int, int>, double> aa, bb, ab;
  const std::vector<std::string_view> tokens = fuzz::tokens_of(text);
  if (tokens.size() % 3 != 0) malformed = true;
  for (std::size_t k = 0; k + 2 < tokens.size() && !malformed; k += 3) {
    double s;
    for (int i = 0; i < 2; ++i) {
      if (tokens[k + i].size() > kMaxScoreLabel || tokens[k + i].find('\0') != std::string::npos)
        malformed = true;
    }
    if (malformed || !reference_score(tokens[k + 2], s)) {
      malformed = true;
      break;
    }
    const int a1 = nodesA->Search(tokens[k]), a2 = nodesA->Search(tokens[k + 1]);
    const int b1 = nodesB->Search(tokens[k]), b2 = nodesB->Search(tokens[k + 1]);
    std::map<std::pair<int, int>, double>* cells = nullptr;
    std::pair<int, int> cell;
    if (a1 >= 0 && a2 >= 0) {
      cells = a1 == a2 ? &aa : nullptr, cell = {a1, a1};
    } else if (std::max(a1, a2) >= 0 && std::max(b1, b2) >= 0) {
      cells = &ab, cell = {std::max(a1, a2), std::max(b1, b2)};
    } else if (b1 >= 0 && b2 >= 0) {
      cells = b1 == b2 ? &bb : nullptr, cell = {b1, b1};
    } else {
      continue;
    }
    max_score = std::max(max_score, s);
    if (cells != nullptr && s > 0) (*cells)[cell] = std::max((*cells)[cell], s);
  }

  bool rejected = false;
  try {
    ReadBlast(fuzz::scratch_file(data, size).c_str());
  } catch (const fuzz::Rejected&) {
    rejected = true;
  }
  fuzz::check(rejected == malformed, rejected ? "a well-formed score file was refused"
                                              : "a malformed score file was read");
  if (rejected) return 0;
  fuzz::check(MaxScore == max_score, "MaxScore is not the largest score of the file");
  for (int i = 0; i < sizeA; ++i) {
    const auto self = aa.find({i, i});
    fuzz::check(AA[i] == (self == aa.end() ? 0.0 : self->second), "wrong self-score in A");
    for (int j = 0; j < sizeB; ++j) {
      const auto cell = ab.find({i, j});
      fuzz::check(AB.at(i, j) == (cell == ab.end() ? 0.0 : cell->second), "wrong cross score");
    }
  }
  for (int j = 0; j < sizeB; ++j) {
    const auto self = bb.find({j, j});
    fuzz::check(BB[j] == (self == bb.end() ? 0.0 : self->second), "wrong self-score in B");
  }
  return 0;
}
