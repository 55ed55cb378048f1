// Helpers of the ontology tests: small OBO and annotation texts read through
// the same readers as the real files.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/text_input.hpp"
#include "network/protein_registry.hpp"
#include "ontology/ontology_rw.hpp"
#include "support/run_program.hpp"

namespace ontology_fixture {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// An open stream positioned at the start of `text`.
inline File stream_of(const std::string& text) {
  File f(std::tmpfile());
  std::fwrite(text.data(), 1, text.size(), f.get());
  std::rewind(f.get());
  return f;
}

// Reads the gzip-compressed OBO file `gz` (the real ontology of the shared
// data) into `ontology` through a plain copy, terms then relations.
inline void load_obo_gz(COntology_RW& ontology, const std::filesystem::path& gz) {
  testing_support::TempDir dir;
  const std::string obo = (dir.path() / "go.obo").string();
  ASSERT_EQ(std::system(("gzip -dc '" + gz.string() + "' > '" + obo + "'").c_str()), 0);
  ontology.read_go_ids(obo.c_str());
  ontology.read_relations(obo.c_str());
}

// A [Term] stanza: id, name and namespace lines, then `extra` lines, then a blank line.
inline std::string stanza(const std::string& id, const std::string& ns,
                          const std::vector<std::string>& extra = {}) {
  std::string text = "[Term]\nid: " + id + "\nname: term " + id + "\nnamespace: " + ns + "\n";
  for (const std::string& line : extra) text += line + "\n";
  return text + "\n";
}

// Runs both passes of the OBO reader over `text`.
inline void load_obo(COntology_RW& ontology, const std::string& text) {
  File first = stream_of(text);
  meridox::TextInput in1;
  in1.attach(first.get());
  ontology.read_go_ids(in1, "test.obo");
  File second = stream_of(text);
  meridox::TextInput in2;
  in2.attach(second.get());
  ontology.read_relations(in2, "test.obo");
}

// Runs the association reader over `text`, with the proteins of `registry`.
inline void load_associations(COntology_RW& ontology, CNodes& registry, const std::string& text) {
  File f = stream_of(text);
  meridox::TextInput in;
  in.attach(f.get(), "assoc.gaf");
  ontology.add_protein_associations(in, registry.get_trie());
}

// Runs the annotation reader over `text` on `registry`.
inline void load_annotations(COntology_RW& ontology, CNodes& registry, const std::string& text) {
  File f = stream_of(text);
  meridox::TextInput in;
  in.attach(f.get(), "annot.txt");
  registry.add_gene_associations_isoform(in, &ontology);
}

// An association line: protein name and GO identifier (empty qualifier column).
inline std::string assoc(const std::string& protein, const std::string& goid) {
  return "DB\t" + protein + "\t" + protein + "\t\t" + goid + "\tREF\tIEA\n";
}

// The GO term ids of the given identifiers.
inline IdList ids(const COntology_RW& ontology, const std::vector<std::string>& goids) {
  IdList list;
  for (const std::string& g : goids) list.push_back(static_cast<int32_t>(ontology.Search(g)));
  return list;
}

}  // namespace ontology_fixture
