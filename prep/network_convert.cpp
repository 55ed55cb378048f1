#include "prep/network_convert.hpp"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "common/diagnostics.hpp"
#include "prep/input_parts.hpp"
#include "prep/network_formats.hpp"
#include "prep/output_buffer.hpp"
#include "prep/pair_collector.hpp"
#include "prep/written_names.hpp"

namespace meridox::prep {

namespace {

// A pair of interactors keeps nothing but its place: repeats are left out.
struct Nothing {};
struct LeaveOut {
  void operator()(Nothing&, Nothing) const {}
};
// ... and, of a plain file, whether it was repeated (a repeated line is no header).
struct Seen {
  bool again = false;
};
struct MarkRepeat {
  void operator()(Seen& kept, Seen) const { kept.again = true; }
};

// Taxa met on lines left out by --taxon: the first few, each once.
constexpr std::size_t kTaxaTold = 5;

// What the lines came to, beside the pairs.
struct Counts {
  long lines = 0;        // non-empty lines read
  long headers = 0;      // header lines
  long comments = 0;     // '#' lines of a plain file
  long negative = 0;     // PSI-MI TAB interactions recorded as not taking place
  long by_taxon = 0;     // left out by --taxon
  long by_physical = 0;  // left out by --physical
  long by_score = 0;     // left out by --min-score
  long no_id = 0;        // an interactor without the chosen identifier
  long unlike = 0;       // lines whose columns do not look like the format's
  long no_taxon = 0;     // of the lines left out by --taxon, those naming no taxon
  std::vector<std::string> taxa;  // taxa of the lines left out by --taxon, the first few

  long filtered() const { return by_taxon + by_physical + by_score; }
  void note_taxon(std::string_view taxon) {
    if (!taxon.empty() && taxa.size() <= kTaxaTold && std::find(taxa.begin(), taxa.end(), taxon) == taxa.end()) {
      taxa.emplace_back(taxon);
    }
  }
  void add(const Counts& later) {
    lines += later.lines;
    headers += later.headers;
    comments += later.comments;
    negative += later.negative;
    by_taxon += later.by_taxon;
    by_physical += later.by_physical;
    by_score += later.by_score;
    no_id += later.no_id;
    unlike += later.unlike;
    no_taxon += later.no_taxon;
    for (const std::string& taxon : later.taxa) note_taxon(taxon);
  }
};

// The interactions of a part of the input (see prep/input_parts.hpp).
template <typename Payload, typename Combine>
class NetworkPart {
 public:
  NetworkPart(const PrepOptions& options, PairKeeping keeping) : reader_(options), pairs_(keeping) {}

  bool read(std::string_view line, std::string& error) {
    if (line.empty()) return true;
    ++counts_.lines;
    const LineResult r = reader_.read(line, error);
    counts_.unlike += r.unlike;
    switch (r.verdict) {
      case Verdict::malformed: return false;
      case Verdict::header: ++counts_.headers; break;
      case Verdict::comment: ++counts_.comments; break;
      case Verdict::negative: ++counts_.negative; break;
      case Verdict::by_taxon:
        ++counts_.by_taxon;
        counts_.no_taxon += r.taxon_a.empty() || r.taxon_b.empty();
        counts_.note_taxon(r.taxon_a);
        counts_.note_taxon(r.taxon_b);
        break;
      case Verdict::by_physical: ++counts_.by_physical; break;
      case Verdict::by_score: ++counts_.by_score; break;
      case Verdict::no_id: ++counts_.no_id; break;
      case Verdict::interaction:
        error = first_name_problem(r.a);
        if (error.empty()) error = name_problem(r.b);
        if (!error.empty()) return false;
        pairs_.push(r.a, r.b, Payload{});
        break;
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
    counts_.add(later.counts_);
  }

  const PairCollector<Payload, Combine>& pairs() const { return pairs_; }
  const Counts& counts() const { return counts_; }

 private:
  InteractionReader reader_;
  PairCollector<Payload, Combine> pairs_;
  Counts counts_;
};

// Whether the first pair of a plain file is its header: neither of its
// names is in any other line (a header's words name no protein), and the
// line is not repeated (a header is given once).
bool first_pair_is_header(const PairCollector<Seen, MarkRepeat>& pairs) {
  const auto& entries = pairs.entries();
  if (entries.empty() || entries[0].payload.again) return false;
  std::vector<int> pairs_of(static_cast<std::size_t>(pairs.labels().size()), 0);
  for (const auto& p : entries) {
    ++pairs_of[static_cast<std::size_t>(p.a)];
    if (p.b != p.a) ++pairs_of[static_cast<std::size_t>(p.b)];
  }
  return pairs_of[static_cast<std::size_t>(entries[0].a)] == 1 &&
         pairs_of[static_cast<std::size_t>(entries[0].b)] == 1;
}

std::string list_of(const std::vector<std::string>& words) {
  std::string text;
  for (std::size_t k = 0; k < std::min(words.size(), kTaxaTold); ++k) text += (k > 0 ? ", " : "") + words[k];
  return text + (words.size() > kTaxaTold ? ", ..." : "");
}

// Why no interaction was kept: what took each line away.
std::string nothing_kept(const PrepOptions& o, const Counts& n) {
  std::vector<std::string> parts;
  auto part = [&](long count, const std::string& what) {
    if (count > 0) parts.push_back(std::to_string(count) + " " + what);
  };
  std::string taxa;
  if (!n.taxa.empty()) taxa = "the file's taxa are " + list_of(n.taxa);
  if (n.no_taxon > 0) {
    taxa += (taxa.empty() ? "" : "; ") + std::to_string(n.no_taxon) + " of them name no taxon for an interactor";
  }
  part(n.by_taxon, "left out by --taxon " + o.taxon + (taxa.empty() ? "" : " (" + taxa + ")"));
  part(n.by_physical, "left out by --physical");
  part(n.by_score, "left out by --min-score");
  part(n.negative, "negative interactions");
  part(n.no_id, "without the " + o.ids + " identifier");
  const long data = n.lines - n.headers - n.comments;
  std::string text = "wrote no interaction: ";
  if (data == 0) {
    text += "the input holds no interaction line";
  } else {
    text += "of " + std::to_string(data) + " interaction lines, ";
    for (std::size_t k = 0; k < parts.size(); ++k) {
      text += (k == 0 ? "" : k + 1 == parts.size() ? " and " : ", ") + parts[k];
    }
  }
  if (data > 0 && n.unlike == data) {
    text += "; the columns do not look like " + format_shape(o.format) + ": is --format right?";
  }
  return text;
}

template <typename Payload, typename Combine>
void convert(const PrepOptions& options) {
  OutputTarget target(options.output);
  target.check();
  using Part = NetworkPart<Payload, Combine>;
  Part whole(options, PairKeeping::distinct);
  read_inputs(options.files, whole, [&] { return Part(options, PairKeeping::every_pair); });
  const auto& pairs = whole.pairs();
  const LabelTable& labels = pairs.labels();
  const Counts& n = whole.counts();

  // A plain file's header line is told by its names, which name no protein.
  bool header = false;
  if constexpr (std::is_same_v<Payload, Seen>) header = first_pair_is_header(pairs);
  const std::size_t first = header ? 1 : 0;
  const auto written = static_cast<int64_t>(pairs.entries().size() - first);
  long proteins = labels.size();
  if (header) {
    const auto& p = pairs.entries()[0];
    proteins -= p.a == p.b ? 1 : 2;
    warn("took the first line (" + std::string(labels.label(p.a)) + " " + std::string(labels.label(p.b)) +
         ") for a header: neither name is in any other line");
  }
  if (written == 0) {
    if (header) fail("wrote no interaction: the input holds a header line alone");
    fail(nothing_kept(options, n));
  }

  OutputBuffer out(target);
  long selfs = 0;
  for (std::size_t k = first; k < pairs.entries().size(); ++k) {
    const auto& p = pairs.entries()[k];
    selfs += p.a == p.b;
    out.link_line(labels.label(p.a), labels.label(p.b));
  }
  out.finish();
  std::string skipped = std::to_string(n.headers + (header ? 1 : 0)) + " header lines, ";
  if (n.comments > 0) skipped += std::to_string(n.comments) + " comment lines, ";
  if (n.negative > 0) skipped += std::to_string(n.negative) + " negative interactions, ";
  skipped += std::to_string(n.filtered()) + " filtered out, ";
  if (options.format != NetworkFormat::plain) {
    skipped += std::to_string(n.no_id) + " without the " + options.ids + " identifier, ";
  }
  warn("read " + std::to_string(n.lines) + " lines; wrote " + std::to_string(written) + " interactions of " +
       std::to_string(proteins) + " proteins (" + std::to_string(selfs) + " self-interactions); skipped " +
       skipped + std::to_string(pairs.pushed() - written - (header ? 1 : 0)) + " repeats");
}

}  // namespace

void convert_network(const PrepOptions& options) {
  if (options.format == NetworkFormat::plain) {
    convert<Seen, MarkRepeat>(options);
  } else {
    convert<Nothing, LeaveOut>(options);
  }
}

}  // namespace meridox::prep
