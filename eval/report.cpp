#include "eval/report.hpp"

#include <cstdio>
#include <vector>

namespace meridox::eval {

namespace {

// Width of the table's label column.
constexpr int kLabelWidth = 38;

std::string fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

std::string share_text(const std::optional<double>& v) {
  return v ? fixed(*v, 4) : "n/a";
}

std::string share_json(const std::optional<double>& v) {
  return v ? fixed(*v, 6) : "null";
}

class Table {
 public:
  void row(const std::string& label, const std::string& value) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%-*s %s\n", kLabelWidth, label.c_str(), value.c_str());
    text_ += buf;
  }
  void row(const std::string& label, int64_t value) { row(label, std::to_string(value)); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// A JSON object built member by member, nested objects included.
class JsonObject {
 public:
  explicit JsonObject(int indent) : indent_(indent) {}
  void member(const std::string& key, const std::string& raw_value) {
    members_.push_back(std::string(static_cast<std::size_t>(indent_ + 2), ' ') + "\"" + key +
                       "\": " + raw_value);
  }
  void member(const std::string& key, int64_t value) { member(key, std::to_string(value)); }
  std::string text() const {
    std::string out = "{\n";
    for (std::size_t k = 0; k < members_.size(); ++k) {
      out += members_[k];
      out += k + 1 < members_.size() ? ",\n" : "\n";
    }
    return out + std::string(static_cast<std::size_t>(indent_), ' ') + "}";
  }

 private:
  int indent_;
  std::vector<std::string> members_;
};

}  // namespace

std::string format_table(const Evaluation& e) {
  const AlignmentMeasures& m = e.alignment;
  Table t;
  t.row("pairs", m.pairs);
  t.row("aligned proteins of A", std::to_string(m.aligned_a) + " of " + std::to_string(m.proteins_a));
  t.row("aligned proteins of B", std::to_string(m.aligned_b) + " of " + std::to_string(m.proteins_b));
  t.row("proteins of A aligned more than once", m.repeated_a);
  t.row("proteins of B aligned more than once", m.repeated_b);
  t.row("interactions of A", m.interactions_a);
  t.row("interactions among aligned B proteins", m.induced_b);
  t.row("conserved interactions", m.conserved);
  t.row("EC", share_text(m.ec));
  t.row("ICS", share_text(m.ics));
  t.row("S3", share_text(m.s3));
  t.row("LCCS nodes", m.lccs_nodes);
  t.row("LCCS interactions", m.lccs_interactions);
  if (e.truth) {
    t.row("true pairs", e.truth->true_pairs);
    t.row("true pairs recovered", e.truth->recovered);
    t.row("proteins of the smaller network", e.truth->smaller_network);
    t.row("node correctness", share_text(e.truth->node_correctness));
    t.row("recall of the true pairs", share_text(e.truth->true_pair_recall));
    t.row("aligned pairs that are true", share_text(e.truth->true_share));
  }
  if (e.go) {
    t.row("pairs with both proteins annotated", e.go->annotated_pairs);
    t.row("pairs sharing a GO term", share_text(e.go->sharing_share));
    t.row("mean GO Jaccard", share_text(e.go->mean_jaccard));
  }
  return t.text();
}

std::string format_json(const Evaluation& e) {
  const AlignmentMeasures& m = e.alignment;
  JsonObject j(0);
  j.member("pairs", m.pairs);
  j.member("proteins_a", m.proteins_a);
  j.member("proteins_b", m.proteins_b);
  j.member("aligned_a", m.aligned_a);
  j.member("aligned_b", m.aligned_b);
  j.member("aligned_more_than_once_a", m.repeated_a);
  j.member("aligned_more_than_once_b", m.repeated_b);
  j.member("interactions_a", m.interactions_a);
  j.member("induced_interactions_b", m.induced_b);
  j.member("conserved_interactions", m.conserved);
  j.member("ec", share_json(m.ec));
  j.member("ics", share_json(m.ics));
  j.member("s3", share_json(m.s3));
  j.member("lccs_nodes", m.lccs_nodes);
  j.member("lccs_interactions", m.lccs_interactions);
  if (e.truth) {
    JsonObject t(2);
    t.member("true_pairs", e.truth->true_pairs);
    t.member("recovered", e.truth->recovered);
    t.member("smaller_network", e.truth->smaller_network);
    t.member("node_correctness", share_json(e.truth->node_correctness));
    t.member("true_pair_recall", share_json(e.truth->true_pair_recall));
    t.member("aligned_true", e.truth->aligned_true);
    t.member("aligned_true_share", share_json(e.truth->true_share));
    j.member("truth", t.text());
  }
  if (e.go) {
    JsonObject g(2);
    g.member("annotated_pairs", e.go->annotated_pairs);
    g.member("sharing_pairs", e.go->sharing_pairs);
    g.member("sharing_share", share_json(e.go->sharing_share));
    g.member("mean_jaccard", share_json(e.go->mean_jaccard));
    j.member("go", g.text());
  }
  return j.text() + "\n";
}

namespace {

std::string pair_name(const SpeciesPairMeasures& p, const std::vector<std::string>& species) {
  return species[p.x] + "-" + species[p.y];
}

}  // namespace

std::string format_class_table(const ClassMeasures& m, const std::vector<std::string>& species) {
  Table t;
  t.row("species", m.species);
  t.row("proteins", m.proteins);
  t.row("classes", m.classes);
  t.row("annotated classes", m.annotated);
  t.row("correct classes", m.correct);
  t.row("specificity", share_text(m.specificity));
  t.row("correct nodes", m.correct_nodes);
  t.row("correct nodes / proteins", share_text(m.correct_node_share));
  t.row("mean normalised entropy", share_text(m.mean_entropy));
  t.row("proteins in classes of 2+ species", m.covered);
  t.row("coverage", share_text(m.coverage));
  t.row("classes spanning all species", m.all_species);
  t.row("  annotated", m.all_species_annotated);
  t.row("  correct", m.all_species_correct);
  t.row("  specificity", share_text(m.all_species_specificity));
  for (const SpeciesPairMeasures& p : m.pairs) {
    const std::string name = pair_name(p, species);
    t.row("pairs implied " + name, p.implied);
    t.row("  sharing a group", share_text(p.true_share));
    t.row("  node correctness", share_text(p.node_correctness));
  }
  return t.text();
}

std::string format_class_json(const ClassMeasures& m, const std::vector<std::string>& species) {
  JsonObject j(0);
  j.member("species", m.species);
  j.member("proteins", m.proteins);
  j.member("classes", m.classes);
  j.member("annotated_classes", m.annotated);
  j.member("correct_classes", m.correct);
  j.member("specificity", share_json(m.specificity));
  j.member("correct_nodes", m.correct_nodes);
  j.member("correct_node_share", share_json(m.correct_node_share));
  j.member("mean_normalised_entropy", share_json(m.mean_entropy));
  j.member("covered_proteins", m.covered);
  j.member("coverage", share_json(m.coverage));
  j.member("all_species_classes", m.all_species);
  j.member("all_species_annotated", m.all_species_annotated);
  j.member("all_species_correct", m.all_species_correct);
  j.member("all_species_specificity", share_json(m.all_species_specificity));
  JsonObject pairs(2);
  for (const SpeciesPairMeasures& p : m.pairs) {
    JsonObject one(4);
    one.member("implied", p.implied);
    one.member("implied_sharing_group", p.implied_true);
    one.member("true_share", share_json(p.true_share));
    one.member("smaller_species", p.smaller);
    one.member("matched", p.smaller_matched);
    one.member("node_correctness", share_json(p.node_correctness));
    pairs.member(pair_name(p, species), one.text());
  }
  j.member("pairs", pairs.text());
  return j.text() + "\n";
}

}  // namespace meridox::eval
