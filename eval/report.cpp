/*
 * Renders evaluation figures as a two-column text table or as a JSON object. The figures common to
 * both forms come from lists that hold label, key and value together, so the two forms keep the
 * same order; the remaining figures are added by hand in each form. Rows and members are collected
 * first and turned into text at the end. A nested JSON object is rendered to text and then handed
 * to its parent as a ready-made value, so it must be complete by then.
 */
#include "eval/report.hpp"

#include <cstdio>
#include <variant>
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

// An empty share means there was no denominator, so it is kept apart from a true zero, which
// prints as 0.0000.
std::string share_text(const std::optional<double>& v) {
  return v ? fixed(*v, 4) : "n/a";
}

std::string share_json(const std::optional<double>& v) {
  return v ? fixed(*v, 6) : "null";
}

std::string table_text(const TableRows& rows) {
  std::string text;
  for (const auto& [label, value] : rows) {
    char buf[256];
    // The label is padded on the right to the column width. That width is a minimum: a longer
    // label is not cut but pushes its value to the right.
    std::snprintf(buf, sizeof buf, "%-*s %s\n", kLabelWidth, label.c_str(), value.c_str());
    text += buf;
  }
  return text;
}

// Collects rows in the order they are added. Counts become digits on entry, so the stored rows are
// plain text and can be returned as data or printed.
class Table {
 public:
  void row(const std::string& label, const std::string& value) { rows_.emplace_back(label, value); }
  void row(const std::string& label, int64_t value) { row(label, std::to_string(value)); }
  const TableRows& rows() const { return rows_; }
  std::string text() const { return table_text(rows_); }

 private:
  TableRows rows_;
};

// A JSON object built member by member, nested objects included.
class JsonObject {
 public:
  // `indent` is the column of the closing brace; members sit two columns further in. An object
  // nested in another therefore takes its parent's indent plus 2.
  explicit JsonObject(int indent) : indent_(indent) {}
  // The value is inserted as it stands, so the caller must pass finished JSON: a number, null or
  // the text of another object. A string would have to bring its own quotes.
  void member(const std::string& key, const std::string& raw_value) {
    members_.push_back(std::string(static_cast<std::size_t>(indent_ + 2), ' ') + "\"" + key +
                       "\": " + raw_value);
  }
  void member(const std::string& key, int64_t value) { member(key, std::to_string(value)); }
  std::string text() const {
    // The opening brace gets no indent because a nested object starts on its parent's line, right
    // after the key. Only the closing brace is indented.
    std::string out = "{\n";
    for (std::size_t k = 0; k < members_.size(); ++k) {
      out += members_[k];
      // JSON allows no comma after the last member, so that one gets just the line break.
      out += k + 1 < members_.size() ? ",\n" : "\n";
    }
    return out + std::string(static_cast<std::size_t>(indent_), ' ') + "}";
  }

 private:
  int indent_;
  std::vector<std::string> members_;
};

// One figure of a report: its label in the table, its key in JSON, and a
// count or a share (empty: no denominator). Both forms give a list of
// figures in its order.
struct Figure {
  const char* label;
  const char* key;
  // An empty share still holds the optional alternative, so it cannot be mistaken for a count of
  // zero.
  std::variant<int64_t, std::optional<double>> value;
};

// The class measures above the species pairs, in the order both forms give them.
std::vector<Figure> class_figures(const ClassMeasures& m) {
  // The last three labels begin with two spaces to show in the table that they belong to the row
  // above. JSON has no such cue, so their keys carry the full all_species prefix.
  return {
      {"species", "species", m.species},
      {"proteins", "proteins", m.proteins},
      {"classes", "classes", m.classes},
      {"annotated classes", "annotated_classes", m.annotated},
      {"correct classes", "correct_classes", m.correct},
      {"specificity", "specificity", m.specificity},
      {"correct nodes", "correct_nodes", m.correct_nodes},
      {"correct nodes / proteins", "correct_node_share", m.correct_node_share},
      {"mean normalised entropy", "mean_normalised_entropy", m.mean_entropy},
      {"proteins in classes of 2+ species", "covered_proteins", m.covered},
      {"coverage", "coverage", m.coverage},
      {"classes spanning all species", "all_species_classes", m.all_species},
      {"  annotated", "all_species_annotated", m.all_species_annotated},
      {"  correct", "all_species_correct", m.all_species_correct},
      {"  specificity", "all_species_specificity", m.all_species_specificity},
  };
}

// The alignment measures from the repeated proteins to the LCCS.
std::vector<Figure> alignment_figures(const AlignmentMeasures& m) {
  // An entry added here appears in both the table and the JSON. The pair and protein counts stay
  // out because the table joins aligned and total proteins in one value, while JSON gives them as
  // separate members.
  return {
      {"proteins of A aligned more than once", "aligned_more_than_once_a", m.repeated_a},
      {"proteins of B aligned more than once", "aligned_more_than_once_b", m.repeated_b},
      {"interactions of A", "interactions_a", m.interactions_a},
      {"interactions among aligned B proteins", "induced_interactions_b", m.induced_b},
      {"conserved interactions", "conserved_interactions", m.conserved},
      {"EC", "ec", m.ec},
      {"ICS", "ics", m.ics},
      {"S3", "s3", m.s3},
      {"LCCS nodes", "lccs_nodes", m.lccs_nodes},
      {"LCCS interactions", "lccs_interactions", m.lccs_interactions},
  };
}

// The figure's value as written: a count in digits, a share by `share`.
std::string value_text(const Figure& f, std::string (*share)(const std::optional<double>&)) {
  // get_if gives null when the figure holds a share, so the std::get below it cannot throw. The
  // caller's choice of `share` sets the decimals and the word for an empty share.
  if (const auto* count = std::get_if<int64_t>(&f.value)) return std::to_string(*count);
  return share(std::get<std::optional<double>>(f.value));
}

}  // namespace

TableRows table_rows(const Evaluation& e) {
  const AlignmentMeasures& m = e.alignment;
  Table t;
  t.row("pairs", m.pairs);
  // Written as one text value, for example "120 of 300".
  t.row("aligned proteins of A", std::to_string(m.aligned_a) + " of " + std::to_string(m.proteins_a));
  t.row("aligned proteins of B", std::to_string(m.aligned_b) + " of " + std::to_string(m.proteins_b));
  for (const Figure& f : alignment_figures(m)) t.row(f.label, value_text(f, share_text));
  // Without a truth list its rows are left out altogether, not filled with "n/a"; the GO rows
  // below follow the same rule.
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
    // The table gives only the share here, while the JSON form also gives the count behind it.
    t.row("pairs sharing a GO term", share_text(e.go->sharing_share));
    t.row("mean GO Jaccard", share_text(e.go->mean_jaccard));
  }
  return t.rows();
}

std::string format_table(const Evaluation& e) { return table_text(table_rows(e)); }

std::string format_json(const Evaluation& e) {
  const AlignmentMeasures& m = e.alignment;
  JsonObject j(0);
  j.member("pairs", m.pairs);
  j.member("proteins_a", m.proteins_a);
  j.member("proteins_b", m.proteins_b);
  j.member("aligned_a", m.aligned_a);
  j.member("aligned_b", m.aligned_b);
  for (const Figure& f : alignment_figures(m)) j.member(f.key, value_text(f, share_json));
  if (e.truth) {
    // Indent 2 matches the column of the outer object's members, so the closing brace lines up
    // with the "truth" key.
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

// Serves both class forms, so a species pair has the same name in each. The lookups are unchecked:
// both indices must lie within `species`.
std::string pair_name(const SpeciesPairMeasures& p, const std::vector<std::string>& species) {
  return species[p.x] + "-" + species[p.y];
}

}  // namespace

std::string format_class_table(const ClassMeasures& m, const std::vector<std::string>& species) {
  Table t;
  for (const Figure& f : class_figures(m)) t.row(f.label, value_text(f, share_text));
  for (const SpeciesPairMeasures& p : m.pairs) {
    const std::string name = pair_name(p, species);
    // The pair's name stands only in this row; the two indented rows after it belong to the same
    // pair.
    t.row("pairs implied " + name, p.implied);
    t.row("  sharing a group", share_text(p.true_share));
    t.row("  node correctness", share_text(p.node_correctness));
  }
  return t.text();
}

std::string format_class_json(const ClassMeasures& m, const std::vector<std::string>& species) {
  JsonObject j(0);
  for (const Figure& f : class_figures(m)) j.member(f.key, value_text(f, share_json));
  JsonObject pairs(2);
  for (const SpeciesPairMeasures& p : m.pairs) {
    // Third level of nesting: the figures sit at column 6 and the closing brace at column 4, in
    // line with the pair's name.
    JsonObject one(4);
    one.member("implied", p.implied);
    one.member("implied_sharing_group", p.implied_true);
    one.member("true_share", share_json(p.true_share));
    one.member("smaller_species", p.smaller);
    one.member("matched", p.smaller_matched);
    one.member("node_correctness", share_json(p.node_correctness));
    pairs.member(pair_name(p, species), one.text());
  }
  // Added even when there are no species pairs, in which case the value is an object without
  // members.
  j.member("pairs", pairs.text());
  return j.text() + "\n";
}

}  // namespace meridox::eval
