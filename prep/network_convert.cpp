#include "prep/network_convert.hpp"

#include <string>
#include <utility>
#include <vector>

#include "common/diagnostics.hpp"
#include "prep/fields.hpp"
#include "prep/label_table.hpp"
#include "prep/line_blocks.hpp"
#include "prep/pair_batch.hpp"
#include "prep/network_formats.hpp"
#include "prep/output_buffer.hpp"

namespace meridox::prep {

namespace {

// What the lines came to.
struct Counts {
  long lines = 0;      // non-empty lines read
  long headers = 0;    // header lines
  long filtered = 0;   // left out by --taxon, --physical or --min-score
  long no_id = 0;      // an interactor without the chosen identifier
  long repeats = 0;    // pairs already written (in either order)
  long selfs = 0;      // self-interactions written
};

}  // namespace

void convert_network(const PrepOptions& options) {
  LabelTable labels;
  PairTable seen;
  std::vector<std::pair<int32_t, int32_t>> written;
  Counts n;
  auto keep = [&](int32_t a, int32_t b, int64_t /*index*/, bool fresh, char /*unused*/) {
    if (!fresh) {
      ++n.repeats;
      return;
    }
    n.selfs += a == b;
    written.emplace_back(a, b);
  };
  PairBatch<char> batch(labels, seen);
  std::vector<std::string_view> fields;
  for (const std::string& file : options.files) {
    LineBlocks in(file);
    while (in.next_block()) {
      std::string_view line;
      while (in.next_line(line)) {
        if (line.empty()) continue;
        ++n.lines;
        LineResult r = read_interaction(line, options, fields);
        switch (r.verdict) {
          case Verdict::malformed: fail_at(file, in.line(), r.error);
          case Verdict::header: ++n.headers; continue;
          case Verdict::filtered: ++n.filtered; continue;
          case Verdict::no_id: ++n.no_id; continue;
          case Verdict::interaction: break;
        }
        batch.push(r.a, r.b, char{}, keep);
      }
      batch.flush(keep);
    }
  }

  OutputBuffer out;
  for (const auto& [a, b] : written) {
    out.text(labels.label(a));
    out.put('\t');
    out.text(labels.label(b));
    out.put('\n');
  }
  out.write_out();
  warn("read " + std::to_string(n.lines) + " lines; wrote " + std::to_string(written.size()) +
       " interactions of " + std::to_string(labels.size()) + " proteins (" +
       std::to_string(n.selfs) + " self-interactions); skipped " + std::to_string(n.headers) +
       " header lines, " + std::to_string(n.filtered) + " filtered out, " +
       std::to_string(n.no_id) + " without the " + options.ids + " identifier, " +
       std::to_string(n.repeats) + " repeats");
}

}  // namespace meridox::prep
