// The OBO reader, both passes: whatever file it accepts gives an ontology that
// keeps its invariants, and every term it stores is a [Term] stanza's id.
#include <algorithm>
#include <set>

#include "common/text_input.hpp"
#include "fuzz/harness.hpp"
#include "ontology/ontology_rw.hpp"

namespace {

// Each pass needs its own stream, since the first has read its copy; both fill the same ontology,
// identifiers before the relations between them.
void read_both_passes(COntology_RW& ontology, const uint8_t* data, std::size_t size) {
  for (int pass = 0; pass < 2; ++pass) {
    std::FILE* f = fuzz::stream_of(data, size);
    meridox::TextInput in;
    in.attach(f, "test.obo");
    try {
      if (pass == 0) ontology.read_go_ids(in, "test.obo");
      else ontology.read_relations(in, "test.obo");
    } catch (...) {
      // Refused inputs are routine here, so a stream left open on this path would use up the
      // process's file handles.
      std::fclose(f);
      throw;
    }
    std::fclose(f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!fuzz::plain_input(data, size)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  COntology_RW ont;
  try {
    read_both_passes(ont, data, size);
  } catch (const fuzz::Rejected&) {
    // A refusal ends the run without judging whether it was right; only accepted files are
    // checked.
    return 0;
  }

  // The identifiers of the id: lines that follow a [Term] line.
  std::set<std::string> stanza_ids;
  const std::vector<std::string_view> lines = fuzz::lines_of(text);
  // Writing k + 1 keeps the bound right for empty input, where size() - 1 would wrap around.
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    std::vector<std::string_view> head = fuzz::tokens_of(lines[k]);
    std::vector<std::string_view> id = fuzz::tokens_of(lines[k + 1]);
    if (!head.empty() && head[0] == "[Term]" && id.size() >= 2 && id[0] == "id:")
      stanza_ids.emplace(id[1]);
  }

  const int32_t n = ont.n_terms();
  for (int32_t t = 0; t < n; ++t) {
    const CGOTerm_RW& term = ont.term(t);
    // A failed check aborts, so each one also guards the accesses after it.
    fuzz::check(term.get_id() == t, "a term's id is not its slot");
    fuzz::check(ont.Search(term.get_goid()) == t, "an identifier does not map back to its term");
    fuzz::check(stanza_ids.count(term.get_goid()) == 1, "a stored identifier is no stanza's id");
    fuzz::check(term.get_name().size() <= CGOTerm::kMaxName &&
                    term.get_name().find('\n') == std::string::npos,
                "a name is too long or holds its line end");
    const IdList& anc = term.ancestors();
    fuzz::check(!anc.empty() && anc[0] == t, "ancestors do not start with the term");
    fuzz::check(std::set<int32_t>(anc.begin(), anc.end()).size() == anc.size(),
                "an ancestor is listed twice");
    for (int32_t a : anc) fuzz::check(a >= 0 && a < n, "an ancestor is no term");
    for (std::size_t k = 0; k < term.parents().size(); ++k) {
      const int32_t p = term.parents()[k];
      // Must come before ont.term(p), which takes p as an index.
      fuzz::check(p >= 0 && p < n, "a parent is no term");
      const IdList& children = ont.term(p).children();
      auto at = std::find(children.begin(), children.end(), t);
      // Children and their relations are parallel lists, as are parents and theirs: with t at
      // position 2 among p's children, child_relations()[2] must equal parent_relations()[k].
      fuzz::check(at != children.end() &&
                      ont.term(p).child_relations()[at - children.begin()] ==
                          term.parent_relations()[k],
                  "a parent link has no matching child link");
      // Looks for direct parents only; ancestors further up are not compared with the parents' own
      // lists.
      fuzz::check(std::find(anc.begin(), anc.end(), p) != anc.end(), "a parent is no ancestor");
    }
  }
  return 0;
}
