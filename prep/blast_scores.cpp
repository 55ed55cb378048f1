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
    pairs_.push(q, s, options_->evalue ? evalue_score(number) : number);
    return true;
  }
  void end_block() { pairs_.flush(); }
  // Every line of tabular output is a hit, so the lines tell the pairs to room.
  void expect_lines(int64_t lines) { pairs_.expect_more(lines); }
  void append(ScoresPart& later) { pairs_.append(later.pairs_); }

  const PairCollector<double, KeepLargest>& pairs() const { return pairs_; }

 private:
  const PrepOptions* options_;
  std::size_t query_, subject_, value_;  // columns of the two ids and of the score
  std::size_t width_;                    // columns a line needs at least
  std::vector<std::string_view> fields_; // the columns of the current line
  PairCollector<double, KeepLargest> pairs_;
};

}  // namespace

void convert_scores(const PrepOptions& options) {
  OutputTarget target(options.output);
  target.check();
  ScoresPart whole(options, PairKeeping::distinct);
  read_inputs(options.files, whole, [&] { return ScoresPart(options, PairKeeping::every_pair); });
  const auto& pairs = whole.pairs();
  const LabelTable& labels = pairs.labels();
  if (pairs.entries().empty()) fail("wrote no score: the input holds no hit");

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
}

}  // namespace meridox::prep
