// meridox-eval's readers: the pairs file (also the truth file) gives exactly
// the pairs of its lines or names the first bad line; the GO annotations give
// each protein only the terms its lines give it, and refuse a protein name
// holding a NUL.
#include <set>

#include "eval/go_annotations.hpp"
#include "network/label_pairs.hpp"
#include "fuzz/harness.hpp"

namespace {

// Network A: a1 a2 .a3; network B: b1 b2 a1 (a label of both networks).
const CNodes& nodes(int side) {
  static CNodes a, b;
  if (a.GetNumNodes() == 0) {
    for (const char* n : {"a1", "a2", ".a3"}) a.Add(n);
    for (const char* n : {"b1", "b2", "a1"}) b.Add(n);
  }
  return side == 0 ? a : b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!fuzz::plain_input(data, size)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string& path = fuzz::scratch_file(data, size);
  const CNodes& a = nodes(0);
  const CNodes& b = nodes(1);

  // Pairs: the first two tokens of every line that has any.
  std::vector<meridox::IdPair> pairs;
  long bad_line = 0;
  long number = 0;
  for (std::string_view line : fuzz::lines_of(text)) {
    ++number;
    std::vector<std::string_view> t = fuzz::tokens_of(line);
    if (t.empty()) continue;
    if (t.size() < 2 || a.Search(t[0]) < 0 || b.Search(t[1]) < 0) {
      bad_line = number;
      break;
    }
    pairs.emplace_back(a.Search(t[0]), b.Search(t[1]));
  }
  meridox::PairFileResult read = meridox::read_label_pairs(path, a, b);
  if (bad_line == 0) {
    fuzz::check(read.error.empty(), "a good pairs file was refused: " + read.error);
    fuzz::check(read.pairs == pairs, "the pairs differ from the lines");
  } else {
    fuzz::check(read.error.rfind(path + ":" + std::to_string(bad_line) + ": ", 0) == 0,
                "the error names another line than the first bad one: " + read.error);
  }

  // GO annotations: refused exactly when a line's protein name (token 2) holds a NUL.
  bool nul_name = false;
  for (std::string_view line : fuzz::lines_of(text)) {
    std::vector<std::string_view> t = fuzz::tokens_of(line);
    if (t.size() > 1 && t[1].find('\0') != std::string_view::npos) nul_name = true;
  }
  meridox::eval::GoAnnotations go = meridox::eval::read_go_annotations(path, a, b);
  fuzz::check(go.error.empty() != nul_name, nul_name ? "a NUL in a protein name was read"
                                                     : "an annotation file was refused: " + go.error);
  if (nul_name) return 0;
  for (const auto* side : {&go.terms_a, &go.terms_b}) {
    for (const std::vector<int32_t>& terms : *side) {
      for (std::size_t k = 0; k < terms.size(); ++k) {
        fuzz::check(terms[k] >= 0 && terms[k] < go.distinct_terms, "a term number out of range");
        fuzz::check(k == 0 || terms[k - 1] < terms[k], "a term set is not ascending");
      }
    }
  }
  return 0;
}
