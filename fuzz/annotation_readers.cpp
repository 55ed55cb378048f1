// The two annotation readers (association file and annotation file) on one
// input: each term counts exactly the proteins that the accepted lines give it
// or a term below it, and each protein's GO list holds only terms that its
// lines (or those of the name it is an isoform of) give it, each once; both
// refuse exactly the inputs with a protein name holding a NUL.
#include <algorithm>
#include <map>
#include <set>

#include "common/text_input.hpp"
#include "fuzz/harness.hpp"
#include "network/protein_registry.hpp"
#include "ontology/ontology_rw.hpp"

namespace {

// A small ontology: roots of the three namespaces, a chain under the process
// root and a term linked across namespaces.
const std::string kObo =
    "[Term]\nid: GO:0008150\nname: bp\nnamespace: biological_process\n\n"
    "[Term]\nid: GO:0003674\nname: mf\nnamespace: molecular_function\n\n"
    "[Term]\nid: GO:0005575\nname: cc\nnamespace: cellular_component\n\n"
    "[Term]\nid: GO:0000001\nname: b1\nnamespace: biological_process\nis_a: GO:0008150\n\n"
    "[Term]\nid: GO:0000002\nname: b2\nnamespace: biological_process\nis_a: GO:0000001\n\n"
    "[Term]\nid: GO:0000003\nname: m3\nnamespace: molecular_function\nis_a: GO:0003674\n"
    "relationship: part_of GO:0000001\n\n";

void load_ontology(COntology_RW& ontology) {
  for (int pass = 0; pass < 2; ++pass) {
    std::FILE* f = fuzz::stream_of(reinterpret_cast<const uint8_t*>(kObo.data()), kObo.size());
    meridox::TextInput in;
    in.attach(f, "test.obo");
    if (pass == 0) ontology.read_go_ids(in, "test.obo");
    else ontology.read_relations(in, "test.obo");
    std::fclose(f);
  }
}

// The term and protein name of an annotation line as the format defines
// them; the term is negative when the line gives none.
std::pair<long, std::string_view> reference_line(std::string_view line,
                                                 const COntology_RW& ontology) {
  std::vector<std::string_view> t = fuzz::tokens_of(line);
  t.resize(std::max<std::size_t>(t.size(), 5));
  if (t[3].find("NOT") != std::string_view::npos) return {-1, t[1]};
  std::string_view goid = t[3].find("GO:") != std::string_view::npos   ? t[3]
                          : t[4].find("GO:") != std::string_view::npos ? t[4]
                                                                        : std::string_view();
  return {goid.empty() ? -1 : ontology.Search(goid), t[1]};
}

// Whether a line's protein name (token 2) holds a NUL.
bool name_holds_nul(std::string_view line) {
  std::vector<std::string_view> t = fuzz::tokens_of(line);
  return t.size() > 1 && t[1].find('\0') != std::string_view::npos;
}

// Runs `read` over the input; false when the reader refused it.
template <typename Read>
bool read_input(const uint8_t* data, std::size_t size, Read read) {
  std::FILE* f = fuzz::stream_of(data, size);
  meridox::TextInput in;
  in.attach(f, "annotations");
  bool accepted = true;
  try {
    read(in);
  } catch (const fuzz::Rejected&) {
    accepted = false;
  }
  std::fclose(f);
  return accepted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (!fuzz::plain_input(data, size)) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  COntology_RW ont;
  load_ontology(ont);
  CNodes registry;
  for (const char* name : {"P", "Q", "P-1", "P-19", "P-20", ".R"}) registry.Add(name);

  bool malformed = false;
  std::map<int32_t, std::set<int32_t>> counted;  // term -> proteins counted for it
  std::map<int32_t, std::set<int32_t>> given;    // protein -> terms its lines give it
  for (std::string_view line : fuzz::lines_of(text)) {
    if (name_holds_nul(line)) malformed = true;
    auto [term, name] = reference_line(line, ont);
    if (term < 0) continue;
    if (int32_t p = registry.Search(name); p >= 0)
      for (int32_t a : ont.term(term).ancestors()) counted[a].insert(p);
    std::vector<std::string> names{std::string(name)};
    for (int k = 0; k < 20; ++k) names.push_back(std::string(name) + "-" + std::to_string(k));
    for (const std::string& n : names)
      if (int32_t p = registry.Search(n); p >= 0) given[p].insert(static_cast<int32_t>(term));
  }

  const bool associations_read = read_input(
      data, size, [&](meridox::TextInput& in) { ont.add_protein_associations(in, registry.get_trie()); });
  fuzz::check(associations_read != malformed, associations_read
                                                  ? "a name holding a NUL was read"
                                                  : "a well-formed association file was refused");
  if (associations_read) {
    for (int32_t t = 0; t < ont.n_terms(); ++t) {
      const IdList& prots = ont.term(t).annotated_prots();
      fuzz::check(std::set<int32_t>(prots.begin(), prots.end()) == counted[t],
                  "a term counts other proteins than its lines give it");
      fuzz::check(ont.term(t).get_num_prot() == static_cast<int32_t>(prots.size()),
                  "num_prot differs from the proteins counted");
    }
    for (int ns = 0; ns < 3; ++ns)
      fuzz::check(ont.ns_prot_count(ns) <= static_cast<int32_t>(fuzz::lines_of(text).size()),
                  "a namespace counts more protein runs than there are lines");
  }

  const bool annotations_read = read_input(
      data, size, [&](meridox::TextInput& in) { registry.add_gene_associations_isoform(in, &ont); });
  fuzz::check(annotations_read != malformed, annotations_read
                                                 ? "a name holding a NUL was read"
                                                 : "a well-formed annotation file was refused");
  if (annotations_read) {
    for (int32_t p = 0; p < registry.GetNumNodes(); ++p) {
      const IdList& goids = registry.node(p).goids();
      fuzz::check(std::set<int32_t>(goids.begin(), goids.end()).size() == goids.size(),
                  "a GO list holds a term twice");
      for (int32_t t : goids)
        fuzz::check(given[p].count(t) == 1, "a protein got a term no line gives it");
      fuzz::check(goids.empty() == given[p].empty(), "a protein with terms got none");
    }
  }
  return 0;
}
