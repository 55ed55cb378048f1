#include "prep/blast_scores.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "prep/fields.hpp"
#include "prep/input_parts.hpp"
#include "prep/network_formats.hpp"
#include "prep/output_buffer.hpp"
#include "prep/pair_collector.hpp"
#include "prep/written_names.hpp"

namespace meridox::prep {

std::string_view plain_accession(std::string_view id) {
  const std::size_t bar = find_char(id, '|');
  if (bar == std::string_view::npos) return id;
  std::string_view rest = id.substr(bar + 1);
  std::string_view accession = rest.substr(0, find_char(rest, '|'));
  return accession.empty() ? id : accession;
}

double evalue_score(double evalue) {
  if (evalue <= 0) return kMaxLogEvalue;
  return std::clamp(-std::log10(evalue), 0.0, kMaxLogEvalue);
}

namespace {

// Of a repeated pair, the largest score (the first of equal ones) stays.
struct KeepLargest {
  void operator()(double& kept, double later) const { kept = std::max(kept, later); }
};

std::size_t column_of(const std::vector<std::string>& columns, const std::string& name) {
  return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
}

// What the values of the score column look like, for telling E-values from
// bit scores: bit scores of real hits are 20 and more, written without an
// exponent; E-values of real hits lie below 1 and are often written as 2e-05.
struct ColumnLook {
  long values = 0;        // values read
  long below_one = 0;     // of them, below 1
  long exponent = 0;      // written with a negative exponent
  std::string example;    // the first of those

  void note(std::string_view text, double value) {
    ++values;
    below_one += value < 1;
    if (text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos) {
      if (exponent++ == 0) example = text;
    }
  }
  void add(const ColumnLook& later) {
    values += later.values;
    below_one += later.below_one;
    if (exponent == 0) example = later.example;
    exponent += later.exponent;
  }
};

// The hits of a part of the input (see prep/input_parts.hpp).
class ScoresPart {
 public:
  ScoresPart(const PrepOptions& options, PairKeeping keeping)
      : options_(&options),
        query_(column_of(options.columns, "qseqid")),
        subject_(column_of(options.columns, "sseqid")),
        value_(column_of(options.columns, options.evalue ? "evalue" : "bitscore")),
        width_(options.columns.size()),
        pairs_(keeping) {}

  bool read(std::string_view line, std::string& error) {
    if (line.empty() || line.front() == '#') return true;
    split_at(line, '\t', fields_);
    if (fields_.size() < width_) {
      error = "expected " + std::to_string(width_) + " tab-separated columns, found " +
              std::to_string(fields_.size());
      return false;
    }
    double number;
    if (!parse_number(fields_[value_], number) || number < 0) {
      error = std::string(options_->evalue ? "E-value" : "bit score") + " is not a number of 0 or more: '" +
              std::string(fields_[value_]) + "'";
      return false;
    }
    std::string_view q = fields_[query_], s = fields_[subject_];
    if (!options_->keep_ids) {
      q = without_taxon(plain_accession(q));
      s = without_taxon(plain_accession(s));
    }
    if (options_->drop_isoforms) {
      q = without_isoform(q);
      s = without_isoform(s);
    }
    if (q.empty() || s.empty()) {
      error = "empty sequence id";
      return false;
    }
    error = name_problem(q);
    if (error.empty()) error = name_problem(s);
    if (!error.empty()) return false;
    look_.note(fields_[value_], number);
    pairs_.push(q, s, options_->evalue ? evalue_score(number) : number);
    return true;
  }
  void end_block() { pairs_.flush(); }
  // Every line of tabular output is a hit, so the lines tell the pairs to room.
  void expect_lines(int64_t lines) { pairs_.expect_more(lines); }
  void append(ScoresPart& later) {
    pairs_.append(later.pairs_);
    look_.add(later.look_);
  }

  const PairCollector<double, KeepLargest>& pairs() const { return pairs_; }
  const ColumnLook& look() const { return look_; }

 private:
  const PrepOptions* options_;
  std::size_t query_, subject_, value_;  // columns of the two ids and of the score
  std::size_t width_;                    // columns a line needs at least
  std::vector<std::string_view> fields_; // the columns of the current line
  PairCollector<double, KeepLargest> pairs_;
  ColumnLook look_;                      // what the score column's values look like
};

// Of the proteins with a self-score and a cross score, how many have a
// self-score below their largest cross score (`below`) and a self-score of
// 0 (`zero`): with similarities, a protein is most like itself.
struct SelfScores {
  long proteins = 0, below = 0, zero = 0;
};

SelfScores self_scores(const PairCollector<double, KeepLargest>& pairs) {
  const auto n = static_cast<std::size_t>(pairs.labels().size());
  std::vector<double> self(n, -1), cross(n, -1);
  for (const auto& p : pairs.entries()) {
    const auto a = static_cast<std::size_t>(p.a), b = static_cast<std::size_t>(p.b);
    if (a == b) {
      self[a] = p.payload;
    } else {
      cross[a] = std::max(cross[a], p.payload);
      cross[b] = std::max(cross[b], p.payload);
    }
  }
  SelfScores s;
  for (std::size_t k = 0; k < n; ++k) {
    if (self[k] < 0 || cross[k] < 0) continue;
    ++s.proteins;
    s.below += self[k] < cross[k];
    s.zero += self[k] == 0;
  }
  return s;
}

std::string of(long part, long whole) { return std::to_string(part) + " of " + std::to_string(whole); }

// The column the scores were taken from, as "column N (NAME)".
std::string score_column(const PrepOptions& o) {
  const std::string name = o.evalue ? "evalue" : "bitscore";
  return "column " + std::to_string(column_of(o.columns, name) + 1) + " (" + name + ")";
}

// A warning when the score column holds the other kind of value than the
// one asked for: E-values taken for bit scores give every hit a score below
// 1 and the best hits the smallest scores; bit scores taken for E-values
// give most hits a score of 0. Empty when the values look as they should.
std::string wrong_column(const PrepOptions& o, const ColumnLook& look, const SelfScores& self) {
  const std::string layout =
      "; the standard format (" + std::to_string(standard_columns().size()) +
      " columns) has the E-value in column 11 and the bit score in column 12: for another order, name "
      "the columns with --columns as given to the search program";
  if (!o.evalue) {
    const bool most_below_one = look.below_one * 2 > look.values;
    const bool self_below = self.proteins > 0 && self.below * 2 > self.proteins;
    if (!most_below_one || (look.exponent == 0 && !self_below)) return "";
    std::string text = score_column(o) + " looks like E-values, not bit scores: " + of(look.below_one, look.values) +
                       " hits score below 1";
    if (look.exponent > 0) {
      text += ", " + std::to_string(look.exponent) + " are written with a negative exponent (such as " +
              look.example + ")";
    }
    if (self.proteins > 0) {
      text += ", " + of(self.below, self.proteins) + " self-scores are below a cross score of the protein";
    }
    return text + layout + " (or score these E-values with --evalue)";
  }
  const long at_least_one = look.values - look.below_one;
  if (at_least_one * 2 <= look.values || self.proteins == 0 || self.zero * 2 <= self.proteins) return "";
  return score_column(o) + " looks like bit scores, not E-values: " + of(at_least_one, look.values) +
         " hits have a value of 1 or more (a score of 0), " + of(self.zero, self.proteins) +
         " self-scores are 0" + layout + " (or leave out --evalue to take them as bit scores)";
}

}  // namespace

void convert_scores(const PrepOptions& options) {
  OutputTarget target(options.output);
  target.check();
  ScoresPart whole(options, PairKeeping::distinct);
  read_inputs(options.files, whole, [&] { return ScoresPart(options, PairKeeping::every_pair); });
  const auto& pairs = whole.pairs();
  const LabelTable& labels = pairs.labels();
  if (pairs.entries().empty()) fail("wrote no score: the input holds no hit");

  const std::string wrong = wrong_column(options, whole.look(), self_scores(pairs));
  OutputBuffer out(target);
  long selfs = 0;
  for (const auto& p : pairs.entries()) {
    selfs += p.a == p.b;
    out.score_line(labels.label(p.a), labels.label(p.b), p.payload);
  }
  out.finish();

  warn("read " + std::to_string(pairs.pushed()) + " hits; wrote " + std::to_string(pairs.entries().size()) +
       " pairs, " + std::to_string(selfs) + " of them self-scores");
  const long proteins = labels.size();
  const long without = proteins - selfs;
  if (without > 0) {
    warn(std::to_string(without) + " of " + std::to_string(proteins) +
         " proteins have no self hit (a hit of the protein against itself); meridox "
         "normalises each protein's scores by its self-score");
  }
  if (!wrong.empty()) warn(wrong);
}

}  // namespace meridox::prep
