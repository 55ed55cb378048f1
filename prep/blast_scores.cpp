#include "prep/blast_scores.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/huge_pages.hpp"
#include "prep/fields.hpp"
#include "prep/label_table.hpp"
#include "prep/line_blocks.hpp"
#include "prep/pair_batch.hpp"
#include "prep/output_buffer.hpp"

namespace meridox::prep {

std::string_view plain_accession(std::string_view id) {
  const std::size_t bar = id.find('|');
  if (bar == std::string_view::npos) return id;
  std::string_view rest = id.substr(bar + 1);
  std::string_view accession = rest.substr(0, rest.find('|'));
  return accession.empty() ? id : accession;
}

double evalue_score(double evalue) {
  if (evalue <= 0) return kMaxLogEvalue;
  return std::clamp(-std::log10(evalue), 0.0, kMaxLogEvalue);
}

namespace {

// One unordered pair: its labels in the order first seen, and its best score.
struct PairScore {
  int32_t a;
  int32_t b;
  double score;
};

// Bytes of the input files as they lie on disk (0 for what is not a file).
int64_t input_bytes(const std::vector<std::string>& files) {
  int64_t bytes = 0;
  for (const std::string& file : files) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec) bytes += static_cast<int64_t>(size);
  }
  return bytes;
}

std::size_t column_of(const std::vector<std::string>& columns, const std::string& name) {
  return static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
}

}  // namespace

void convert_scores(const PrepOptions& options) {
  const std::size_t query = column_of(options.columns, "qseqid");
  const std::size_t subject = column_of(options.columns, "sseqid");
  const std::size_t value = column_of(options.columns, options.evalue ? "evalue" : "bitscore");
  const std::size_t width = options.columns.size();
  const char* what = options.evalue ? "E-value" : "bit score";

  LabelTable labels;
  PairTable pairs;
  std::vector<PairScore> best;
  // Room for a pair per line of the input as it lies on disk (lines of
  // tabular hits take some 60 bytes or more; compressed files hold more).
  pairs.reserve(input_bytes(options.files) / 60);
  reserve_on_huge_pages(best, static_cast<std::size_t>(input_bytes(options.files) / 60));
  auto keep = [&](int32_t a, int32_t b, int64_t index, bool fresh, double score) {
    if (fresh) {
      best.push_back({a, b, score});
    } else {
      double& kept = best[static_cast<std::size_t>(index)].score;
      kept = std::max(kept, score);
    }
  };
  PairBatch<double> batch(labels, pairs);
  long hits = 0;
  std::vector<std::string_view> fields;
  for (const std::string& file : options.files) {
    LineBlocks in(file);
    while (in.next_block()) {
      std::string_view line;
      while (in.next_line(line)) {
        if (line.empty() || line.front() == '#') continue;
        split_at(line, '\t', fields);
        if (fields.size() < width) {
          fail_at(file, in.line(), "expected " + std::to_string(width) +
                                       " tab-separated columns, found " + std::to_string(fields.size()));
        }
        double number;
        if (!parse_number(fields[value], number) || number < 0) {
          fail_at(file, in.line(),
                  std::string(what) + " is not a number of 0 or more: '" + std::string(fields[value]) + "'");
        }
        const double score = options.evalue ? evalue_score(number) : number;
        std::string_view q = fields[query], s = fields[subject];
        if (!options.keep_ids) {
          q = plain_accession(q);
          s = plain_accession(s);
        }
        if (q.empty() || s.empty()) fail_at(file, in.line(), "empty sequence id");
        batch.push(q, s, score, keep);
        ++hits;
      }
      batch.flush(keep);
    }
  }

  OutputBuffer out;
  long selfs = 0;
  for (const PairScore& p : best) {
    selfs += p.a == p.b;
    out.text(labels.label(p.a));
    out.put('\t');
    out.text(labels.label(p.b));
    out.put('\t');
    out.number(p.score);
    out.put('\n');
  }
  out.write_out();

  warn("read " + std::to_string(hits) + " hits; wrote " + std::to_string(best.size()) +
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
