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

}  // namespace meridox::eval
