// The OBO reader: two passes over the ontology file.
//
// Writes Ont's terms, GO-id index, namespace roots (first pass), links and
// ancestor lists (second pass). Lines and tokens are read whole, however
// long: a token only compared with a keyword or looked up can never turn into
// another one.
#include <string>
#include <unordered_map>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "ontology/ontology_rw.hpp"

namespace {

// The first `count` tokens of a line; missing ones are empty.
template <std::size_t count>
std::array<std::string_view, count> first_tokens(std::string_view line) {
  std::array<std::string_view, count> tokens{};
  meridox::Tokens split(line);
  for (std::string_view& token : tokens) {
    if (!split.next(token)) break;
  }
  return tokens;
}

// A line that holds only its line end (a CRLF line end counts as one).
bool is_blank_line(std::string_view line) { return line.size() <= 1 || line == "\r\n"; }

// The stanza being read by the first pass, stored when the next one starts.
struct PendingTerm {
  std::string goid;       // identifier of its "id:" line
  long goid_line = 0;     // line number of that "id:" line
  std::string name;       // name text (not reset between stanzas)
  long ont_type = -1;     // namespace code (not reset between stanzas)
};

void store_pending(COntology_RW& ontology, const PendingTerm& term, const std::string& file) {
  if (term.goid.size() > CGOTerm::kMaxGoid) {
    meridox::fail_at(file, term.goid_line,
                     "GO identifier " + term.goid + " is longer than " +
                         std::to_string(CGOTerm::kMaxGoid) + " characters");
  }
  std::string_view name = term.name;
  if (!name.empty() && name.back() == '\n') name.remove_suffix(1);
  if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
  ontology.add_term(term.goid, name, term.ont_type);
}

}  // namespace

long COntology_RW::validate_goid(std::string_view text) {
  return text.substr(0, 3) == "GO:" ? 1 : -1;
}

long COntology_RW::get_ont_type(std::string_view text) {
  if (text == "cellular_component") return kCellularComponent;
  if (text == "molecular_function") return kMolecularFunction;
  if (text == "biological_process") return kBiologicalProcess;
  return -1;
}

void COntology_RW::read_go_ids(const char* path) {
  meridox::TextInput in;
  if (!in.open(path)) meridox::fail_to_open(path, in.error());
  read_go_ids(in, path);
}

void COntology_RW::read_go_ids(meridox::TextInput& in, const std::string& file) {
  source_ = file;
  long stanzas = 0;       // "[Term]" lines met
  bool obsolete = false;  // an "is_obsolete" token since the last "[Term]" line
  PendingTerm pending;
  // Line of the "id:" line of every [Term] stanza met, obsolete ones included:
  // an identifier may name one stanza only, or the links of the second pass
  // would go to the wrong term.
  std::unordered_map<std::string, long> id_lines;
  std::string_view line;
  auto next_line = [&]() -> std::string_view {
    std::string_view next;
    return in.next_line(next) ? next : std::string_view();
  };
  while (in.next_line(line)) {
    auto [keyword] = first_tokens<1>(line);
    if (keyword.find("is_obsolete") != std::string_view::npos) obsolete = true;
    if (keyword != "[Term]") continue;
    if (stanzas > 0 && !obsolete) store_pending(*this, pending, file);
    ++stanzas;
    obsolete = false;

    const long term_line = in.line();
    std::string_view id_line = next_line();
    auto [id_key, goid] = first_tokens<2>(id_line);
    if (id_key != "id:") {
      meridox::fail_at(file, term_line, "the [Term] line is not followed by the stanza's id: line");
    }
    if (validate_goid(goid) < 0) {
      meridox::fail_at(file, in.line(), "id: line without a GO identifier (GO:...)");
    }
    auto [first, added] = id_lines.try_emplace(std::string(goid), in.line());
    if (!added) {
      meridox::fail_at(file, in.line(),
                       std::string(goid) + " names a second [Term] stanza (the first has its id: "
                       "line at line " + std::to_string(first->second) + ")");
    }
    pending.goid.assign(goid);
    pending.goid_line = in.line();

    // The name and namespace lines are looked for on the next two lines only,
    // which are not looked at as stanza headers: a stanza header there would
    // hide the next stanza.
    auto no_header = [&](std::string_view key) {
      if (key == "[Term]") {
        meridox::fail_at(file, in.line(),
                         "[Term] stanza " + pending.goid + " ends before its name: and "
                         "namespace: lines");
      }
    };
    std::string_view second = next_line();
    auto [key2, value2] = first_tokens<2>(second);
    no_header(key2);
    if (key2 == "name:") pending.name.assign(second.substr(std::min<std::size_t>(6, second.size())));
    if (key2 == "namespace:") {
      pending.ont_type = get_ont_type(value2);
    } else {
      auto [key3, value3] = first_tokens<2>(next_line());
      no_header(key3);
      if (key3 == "namespace:") pending.ont_type = get_ont_type(value3);
    }
  }
  if (stanzas > 0 && !obsolete) store_pending(*this, pending, file);
  root_bp_ = static_cast<int32_t>(Search("GO:0008150"));
  root_mf_ = static_cast<int32_t>(Search("GO:0003674"));
  root_cc_ = static_cast<int32_t>(Search("GO:0005575"));
}

void COntology_RW::read_relations(const char* path) {
  meridox::TextInput in;
  if (!in.open(path)) meridox::fail_to_open(path, in.error());
  read_relations(in, path);
}

void COntology_RW::read_relations(meridox::TextInput& in, const std::string& /*file*/) {
  std::string_view line;
  while (in.next_line(line)) {
    auto [keyword] = first_tokens<1>(line);
    if (keyword != "[Term]") continue;
    std::string_view id_line;
    if (!in.next_line(id_line)) break;
    auto [id_key, goid] = first_tokens<2>(id_line);
    if (id_key != "id:" || validate_goid(goid) < 0) break;
    long term = Search(goid);
    if (term < 0) continue;
    read_relation_lines(in, static_cast<int32_t>(term), id_line);
  }
  induce_all();
}

// Reads relation lines until a blank line or the end of the file.
void COntology_RW::read_relation_lines(meridox::TextInput& in, int32_t t, std::string_view last) {
  while (!is_blank_line(last)) {
    if (!in.next_line(last)) return;
    auto [keyword, second, third] = first_tokens<3>(last);
    std::string_view target;
    long kind;
    if (keyword == "is_a:") {
      target = second;
      kind = 0;
    } else if (keyword == "relationship:") {
      target = third;
      kind = 1;
    } else {
      continue;
    }
    if (target.empty()) continue;
    long p = Search(target);
    if (p < 0) continue;
    terms_[t]->add_parent(p, kind);
    terms_[p]->add_child(t, kind);
  }
}
