/*
 * Renames the proteins of network, score or GAF input through a mapping and writes the result.
 * rename_ids() loads the whole mapping first, then reads the input into RenamePart objects, which
 * keep the renamed pairs or lines in memory along with the names they met. Those names are counted
 * against the mapping afterwards, and output starts only once the checks on the counts have
 * passed. Two parts may look names up in the mapping at the same time, so it must not change while
 * the input is read.
 */
#include "prep/id_rename.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/example_list.hpp"
#include "prep/fields.hpp"
#include "prep/id_map.hpp"
#include "prep/input_parts.hpp"
#include "prep/output_buffer.hpp"
#include "prep/pair_collector.hpp"
#include "prep/written_names.hpp"

namespace meridox::prep {

namespace {

struct Nothing {};
struct LeaveOut {
  void operator()(Nothing&, Nothing) const {}
};
// The largest does not depend on the order in which repeats are merged, so reading in halves gives
// the same score; parse_number() lets no NaN through to upset the comparison.
struct KeepLargest {
  void operator()(double& kept, double later) const { kept = std::max(kept, later); }
};

constexpr std::size_t kExamples = 3;

// The renamed lines of a part of the input (see prep/input_parts.hpp).
class RenamePart {
 public:
  RenamePart(const PrepOptions& options, const IdMap& map, PairKeeping keeping)
      : options_(&options), map_(&map), links_(keeping), scores_(keeping) {}

  bool read(std::string_view line, std::string& error) {
    switch (options_->input) {
      case IdsInput::gaf: return read_gaf(line, error);
      case IdsInput::scores: return read_triple(line, error);
      default: return read_link(line, error);
    }
  }
  // With keep_unmapped a pushed name is a view into the line itself, whose text stays in place
  // only up to this call; hence the flush of both collectors.
  void end_block() {
    links_.flush();
    scores_.flush();
  }
  void expect_lines(int64_t) {}
  void append(RenamePart& later) {
    links_.append(later.links_);
    scores_.append(later.scores_);
    gaf_ += later.gaf_;
    for (int32_t id = 0; id < later.seen_.size(); ++id) seen_.add(later.seen_.label(id));
    lines_ += later.lines_;
    left_out_ += later.left_out_;
  }

  const PairCollector<Nothing, LeaveOut>& links() const { return links_; }
  const PairCollector<double, KeepLargest>& scores() const { return scores_; }
  const std::string& gaf() const { return gaf_; }
  const LabelTable& seen() const { return seen_; }
  long lines() const { return lines_; }
  long left_out() const { return left_out_; }

 private:
  // The new name of `name`; empty when the line is to be left out.
  std::string_view renamed(std::string_view name) {
    // Recorded before the lookup, so the names of lines left out are counted too.
    seen_.add(name);
    const IdMap::Target t = map_->find(name);
    if (t.id < 0) return options_->keep_unmapped ? name : std::string_view();
    // keep_unmapped does not rescue an ambiguous name; only keep_first does.
    if (t.ambiguous && !options_->keep_first) return {};
    // A label here is never empty, as MapPart::read() refuses empty names, so an empty result can
    // stand for leaving the line out.
    return map_->targets().label(t.id);
  }

  // A line of a network; one whose first name begins with '#' is a comment,
  // as in the plain format of meridox-prep network.
  bool read_link(std::string_view line, std::string& error) {
    split_blanks(line, fields_);
    if (fields_.size() < 2 || fields_[0].front() == '#') return true;
    ++lines_;
    // Both names are looked up before either is tested, so the second is recorded even when the
    // first drops the line.
    const std::string_view a = renamed(fields_[0]), b = renamed(fields_[1]);
    if (a.empty() || b.empty()) {
      ++left_out_;
      return true;
    }
    // A new name out of a tab-separated mapping file can hold blanks, which split_blanks() would
    // take for two names, so names are checked before they are kept. A problem ends the run
    // instead of dropping the line.
    error = first_name_problem(a);
    if (error.empty()) error = name_problem(b);
    if (!error.empty()) return false;
    links_.push(a, b, Nothing{});
    return true;
  }

  bool read_triple(std::string_view line, std::string& error) {
    split_blanks(line, fields_);
    if (fields_.empty()) return true;
    if (fields_.size() != 3) {
      error = "expected a triple (NAME NAME SCORE), found " + std::to_string(fields_.size()) + " columns";
      return false;
    }
    double score;
    if (!parse_number(fields_[2], score)) {
      error = "score is not a number: '" + std::string(fields_[2]) + "'";
      return false;
    }
    // Counted only after the score is parsed: a bad score ends the run even where the names would
    // be left out.
    ++lines_;
    const std::string_view a = renamed(fields_[0]), b = renamed(fields_[1]);
    if (a.empty() || b.empty()) {
      ++left_out_;
      return true;
    }
    error = name_problem(a);
    if (error.empty()) error = name_problem(b);
    if (!error.empty()) return false;
    scores_.push(a, b, score);
    return true;
  }

  bool read_gaf(std::string_view line, std::string& error) {
    if (line.empty()) return true;
    if (line.front() == '!') {
      gaf_.append(line).push_back('\n');
      return true;
    }
    ++lines_;
    const std::size_t first_tab = find_char(line, '\t');
    if (first_tab == std::string_view::npos) {
      error = "expected the tab-separated columns of GAF, found one column";
      return false;
    }
    const std::string_view rest = line.substr(first_tab + 1);
    const std::size_t second_tab = find_char(rest, '\t');
    // Without a second tab, substr() takes all of `rest`. For columns DB, P1 and X, `rest` starts
    // at P1, second_tab is 2 and `id` is 'P1'; the output is DB with its tab, the new name, then
    // `rest` from its tab on.
    const std::string_view id = rest.substr(0, second_tab);
    // An empty column is left out without a lookup, which keeps the empty string out of the seen
    // names.
    const std::string_view name = id.empty() ? id : renamed(id);
    if (name.empty()) {
      ++left_out_;
      return true;
    }
    error = name_problem(name);
    if (!error.empty()) return false;
    gaf_.append(line.substr(0, first_tab + 1)).append(name);
    if (second_tab != std::string_view::npos) gaf_.append(rest.substr(second_tab));
    gaf_.push_back('\n');
    return true;
  }

  const PrepOptions* options_;
  const IdMap* map_;
  std::vector<std::string_view> fields_;       // the columns of the current line
  PairCollector<Nothing, LeaveOut> links_;     // network: the renamed interactions
  PairCollector<double, KeepLargest> scores_;  // scores: the renamed triples
  std::string gaf_;                            // gaf: the renamed lines
  LabelTable seen_;                            // the input's names
  long lines_ = 0;                             // lines naming proteins
  long left_out_ = 0;                          // of them, left out
};

// The names of the input, by what the mapping does with them.
struct NameCounts {
  long mapped = 0, unmapped = 0, ambiguous = 0;
  std::vector<std::string> some_unmapped;  // the first few
};

NameCounts count_names(const LabelTable& seen, const IdMap& map) {
  NameCounts n;
  for (int32_t id = 0; id < seen.size(); ++id) {
    const IdMap::Target t = map.find(seen.label(id));
    if (t.id < 0) {
      ++n.unmapped;
      if (n.some_unmapped.size() < kExamples) n.some_unmapped.emplace_back(seen.label(id));
    } else if (t.ambiguous) {
      ++n.ambiguous;
    } else {
      ++n.mapped;
    }
  }
  return n;
}

// The first few labels of a table, as "X, Y, Z" (the caller adds ", ...").
std::string first_labels(const LabelTable& labels) {
  std::vector<std::string> names;
  for (int32_t id = 0; id < std::min<int32_t>(labels.size(), kExamples); ++id) names.emplace_back(labels.label(id));
  return meridox::example_list(names, static_cast<long>(names.size()));
}

// Why no name of the input was renamed, and what likely fixes it: a mapping
// file of another format read as two columns, or the mapping's direction.
std::string nothing_mapped(const PrepOptions& o, const IdMap& map, const NameCounts& n) {
  std::vector<std::string> parts;
  if (n.unmapped > 0) {
    parts.push_back(std::to_string(n.unmapped) + " names without one, such as " +
                    meridox::example_list(n.some_unmapped, n.unmapped));
  }
  if (n.ambiguous > 0) {
    parts.push_back(std::to_string(n.ambiguous) +
                    " names mapped to several names (--ambiguous first takes the first of them)");
  }
  // More than half of the mapping lines must be wide: of 10 lines, 4 with three columns and 2 with
  // more give 12 > 10, and 4 >= 2 then picks the idmapping.dat hint; 5 wide lines give only 10.
  const bool wide = o.map_format == MapFormat::two_column &&
                    (map.three_columns() + map.more_columns()) * 2 > map.mappings();
  if (wide && map.three_columns() >= map.more_columns()) {
    parts.push_back("its lines have three columns, as UniProt's idmapping.dat (ACCESSION TYPE ID) has, "
                    "and their second column holds " + first_labels(map.targets()) +
                    ", ...: is --type needed?");
  } else if (wide) {
    parts.push_back("its lines have more than two columns, as STRING's protein.aliases (STRING_ID ALIAS "
                    "SOURCES) has: is --source or --map-format aliases needed?");
  } else {
    parts.push_back("the mapping names " + first_labels(map.names()) +
                    (o.reverse ? "" : ", ...; is --reverse needed?"));
  }
  std::string text = "no name of the input has a" + std::string(n.ambiguous > 0 ? "n unambiguous" : "") +
                     " mapping in " + o.map + " (";
  for (std::size_t k = 0; k < parts.size(); ++k) text += (k > 0 ? "; " : "") + parts[k];
  return text + ")";
}

}  // namespace

void rename_ids(const PrepOptions& options) {
  OutputTarget target(options.output);
  // Checked before the mapping and the input are read, so a problem found here costs no reading.
  target.check();
  const IdMap map = read_id_map(options);
  // Counts the lines that passed the type or source filter, so a file full of other types also
  // ends here.
  if (map.mappings() == 0) {
    fail(options.map + ": no mapping" +
         (options.map_format == MapFormat::idmapping ? " of type " + options.map_type
          : !options.map_source.empty()             ? " of source " + options.map_source
                                                    : std::string()) +
         " in the file");
  }
  // Only the first part must hold distinct pairs as it reads; repeats from the second half are
  // merged when append() takes them in.
  RenamePart whole(options, map, PairKeeping::distinct);
  read_inputs(options.files, whole, [&] { return RenamePart(options, map, PairKeeping::every_pair); });
  const NameCounts n = count_names(whole.seen(), map);
  // Tested first: with no names all counts are 0, and the next test would blame the mapping.
  if (whole.seen().size() == 0) fail("the input names no protein");
  // With keep_first an ambiguous name counts as renamed. keep_unmapped does not help here: a run
  // that renames nothing is refused.
  if (n.mapped == 0 && (n.ambiguous == 0 || !options.keep_first)) fail(nothing_mapped(options, map, n));

  const std::string names = std::to_string(whole.seen().size());
  warn("read " + std::to_string(map.mappings()) + " mappings of " + std::to_string(map.names().size()) +
       " names; of the input's " + names + " names, " + std::to_string(n.mapped) + " mapped, " +
       std::to_string(n.unmapped) + " without a mapping" +
       (options.keep_unmapped ? " (kept as they are)" : "") + ", " + std::to_string(n.ambiguous) +
       " ambiguous" + (n.ambiguous == 0 ? "" : options.keep_first ? " (the first taken)" : " (left out)"));

  long written = 0;
  std::string what;
  switch (options.input) {
    case IdsInput::gaf:
      written = whole.lines() - whole.left_out();
      what = "annotation lines";
      break;
    case IdsInput::scores:
      // Distinct pairs, not lines: of 5 lines with 1 left out and 2 naming the same pair, 3 are
      // written.
      written = static_cast<long>(whole.scores().entries().size());
      what = "score pairs";
      break;
    default:
      written = static_cast<long>(whole.links().entries().size());
      what = "interactions";
      break;
  }
  // Names can map while no line survives, as when each line pairs a mapped name with an unmapped
  // one.
  if (written == 0) {
    fail("wrote no " + what + ": each of the " + std::to_string(whole.lines()) +
         " lines names a protein without an unambiguous mapping");
  }

  OutputBuffer out(target);
  if (options.input == IdsInput::gaf) {
    out.text(whole.gaf());
  } else if (options.input == IdsInput::scores) {
    // The ids in the entries belong to the collector's own table, not to the mapping's.
    const LabelTable& labels = whole.scores().labels();
    for (const auto& p : whole.scores().entries()) {
      out.score_line(labels.label(p.a), labels.label(p.b), p.payload);
    }
  } else {
    const LabelTable& labels = whole.links().labels();
    for (const auto& p : whole.links().entries()) {
      out.link_line(labels.label(p.a), labels.label(p.b));
    }
  }
  out.finish();
  warn("wrote " + std::to_string(written) + " " + what + "; left out " + std::to_string(whole.left_out()) +
       " of " + std::to_string(whole.lines()) + " lines");
}

}  // namespace meridox::prep
