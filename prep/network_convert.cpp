#include "prep/network_convert.hpp"

#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "prep/input_parts.hpp"
#include "prep/network_formats.hpp"
#include "prep/output_buffer.hpp"
#include "prep/pair_collector.hpp"

namespace meridox::prep {

namespace {

// A pair of interactors keeps nothing but its place: repeats are left out.
struct Nothing {};
struct LeaveOut {
  void operator()(Nothing&, Nothing) const {}
};

// What the lines came to, beside the pairs.
struct Counts {
  long lines = 0;      // non-empty lines read
  long headers = 0;    // header lines
  long filtered = 0;   // left out by --taxon, --physical or --min-score
  long no_id = 0;      // an interactor without the chosen identifier
};

// The interactions of a part of the input (see prep/input_parts.hpp).
class NetworkPart {
 public:
  NetworkPart(const PrepOptions& options, PairKeeping keeping) : reader_(options), pairs_(keeping) {}

  bool read(std::string_view line, std::string& error) {
    if (line.empty()) return true;
    ++counts_.lines;
    const LineResult r = reader_.read(line, error);
    switch (r.verdict) {
      case Verdict::malformed: return false;
      case Verdict::header: ++counts_.headers; break;
      case Verdict::filtered: ++counts_.filtered; break;
      case Verdict::no_id: ++counts_.no_id; break;
      case Verdict::interaction: pairs_.push(r.a, r.b, Nothing{}); break;
    }
    return true;
  }
  void end_block() { pairs_.flush(); }
  // Room for as many pairs as the lines so far had interactions (the filters
  // may leave out most lines of a file).
  void expect_lines(int64_t lines) {
    if (counts_.lines == 0) return;
    const double share = static_cast<double>(pairs_.pushed()) / static_cast<double>(counts_.lines);
    pairs_.expect_more(static_cast<int64_t>(share * static_cast<double>(lines)));
  }
  void append(NetworkPart& later) {
    pairs_.append(later.pairs_);
    counts_.lines += later.counts_.lines;
    counts_.headers += later.counts_.headers;
    counts_.filtered += later.counts_.filtered;
    counts_.no_id += later.counts_.no_id;
  }

  const PairCollector<Nothing, LeaveOut>& pairs() const { return pairs_; }
  const Counts& counts() const { return counts_; }

 private:
  InteractionReader reader_;
  PairCollector<Nothing, LeaveOut> pairs_;
  Counts counts_;
};

}  // namespace

void convert_network(const PrepOptions& options) {
  NetworkPart whole(options, PairKeeping::distinct);
  read_inputs(options.files, whole, [&] { return NetworkPart(options, PairKeeping::every_pair); });
  const auto& pairs = whole.pairs();
  const LabelTable& labels = pairs.labels();
  const Counts& n = whole.counts();

  OutputBuffer out;
  long selfs = 0;
  for (const auto& p : pairs.entries()) {
    selfs += p.a == p.b;
    out.text(labels.label(p.a));
    out.put('\t');
    out.text(labels.label(p.b));
    out.put('\n');
  }
  out.write_out();
  const auto written = static_cast<int64_t>(pairs.entries().size());
  warn("read " + std::to_string(n.lines) + " lines; wrote " + std::to_string(written) +
       " interactions of " + std::to_string(labels.size()) + " proteins (" +
       std::to_string(selfs) + " self-interactions); skipped " + std::to_string(n.headers) +
       " header lines, " + std::to_string(n.filtered) + " filtered out, " +
       std::to_string(n.no_id) + " without the " + options.ids + " identifier, " +
       std::to_string(pairs.pushed() - written) + " repeats");
}

}  // namespace meridox::prep
