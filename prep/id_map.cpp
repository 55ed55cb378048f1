/*
 * Turns the lines of one mapping file into an IdMap. read_id_map() has read_inputs() hand the
 * lines to a MapPart, which picks the two names by the file's format and adds them; when a second
 * half was read apart, its map is appended to the first. Both tables number equal names alike, so
 * targets_ is indexed by the ids of from_, and targets are compared as ids.
 */
#include "prep/id_map.hpp"

#include <vector>

#include "prep/fields.hpp"
#include "prep/input_parts.hpp"
#include "prep/network_formats.hpp"

namespace meridox::prep {

void IdMap::add(std::string_view from, std::string_view to) {
  const int32_t name = from_.add(from);
  const int32_t target = to_.add(to);
  // An id equal to the size of targets_ can only be a name added for the first time, since from_
  // numbers names in order; this keeps one target a name.
  if (static_cast<std::size_t>(name) == targets_.size()) {
    targets_.push_back({target, false});
  } else if (targets_[static_cast<std::size_t>(name)].id != target) {
    targets_[static_cast<std::size_t>(name)].ambiguous = true;
  }
}

void IdMap::append(const IdMap& later) {
  for (int32_t name = 0; name < later.from_.size(); ++name) {
    const Target t = later.target_of(name);
    add(later.from_.label(name), later.to_.label(t.id));
    // `later` holds just the first target of each name, so its mark must be carried over: with A
    // to X here, and A to X then A to Y there, add() sees X twice and marks nothing.
    if (t.ambiguous) targets_[static_cast<std::size_t>(from_.find(later.from_.label(name)))].ambiguous = true;
  }
  mappings_ += later.mappings_;
  three_columns_ += later.three_columns_;
  more_columns_ += later.more_columns_;
}

IdMap::Target IdMap::find(std::string_view name) const {
  const int32_t id = from_.find(name);
  return id < 0 ? Target{} : targets_[static_cast<std::size_t>(id)];
}

namespace {

// Whether the space-separated `sources` hold `source`.
bool has_source(std::string_view sources, std::string_view source) {
  while (!sources.empty()) {
    const std::size_t space = find_char(sources, ' ');
    // Whole words only: 'b' is not found in 'a bc'. Without a space left, substr() takes all that
    // remains.
    if (sources.substr(0, space) == source) return true;
    if (space == std::string_view::npos) break;
    sources.remove_prefix(space + 1);
  }
  return false;
}

// The mappings of a part of the mapping file (see prep/input_parts.hpp).
class MapPart {
 public:
  explicit MapPart(const PrepOptions& options) : options_(&options) {}

  bool read(std::string_view line, std::string& error) {
    std::string_view from, to;
    switch (options_->map_format) {
      case MapFormat::two_column:
        split_blanks(line, fields_);
        if (fields_.empty() || fields_[0].front() == '#') return true;
        if (fields_.size() < 2) {
          error = "expected two names (FROM TO), found one";
          return false;
        }
        from = fields_[0];
        to = fields_[1];
        map_.count_columns(fields_.size());
        break;
      case MapFormat::idmapping:
        if (line.empty()) return true;
        split_at(line, '\t', fields_);
        if (fields_.size() != 3) {
          error = "expected 3 tab-separated columns of idmapping.dat (ACCESSION TYPE ID), found " +
                  std::to_string(fields_.size());
          return false;
        }
        // Tested after the column count, so a malformed line of another type still ends the run.
        if (fields_[1] != options_->map_type) return true;
        // STRING ids as meridox-prep writes them: without the taxon prefix.
        from = options_->map_type == "STRING" ? without_taxon(fields_[2]) : fields_[2];
        to = fields_[0];
        break;
      case MapFormat::aliases:
        if (line.empty() || line.front() == '#') return true;
        split_at(line, '\t', fields_);
        if (fields_.size() != 3) {
          error = "expected 3 tab-separated columns of protein.aliases (STRING_ID ALIAS SOURCES), found " +
                  std::to_string(fields_.size());
          return false;
        }
        if (!options_->map_source.empty() && !has_source(fields_[2], options_->map_source)) return true;
        from = fields_[1];
        to = without_taxon(fields_[0]);
        break;
    }
    if (from.empty() || to.empty()) {
      error = "empty name";
      return false;
    }
    // Swapped last, so each format above needs to state one direction only.
    if (options_->reverse) std::swap(from, to);
    map_.add(from, to);
    map_.count_mappings(1);
    return true;
  }
  void end_block() {}
  void expect_lines(int64_t) {}
  void append(MapPart& later) { map_.append(later.map_); }

  IdMap& map() { return map_; }

 private:
  const PrepOptions* options_;
  std::vector<std::string_view> fields_;  // the columns of the current line
  IdMap map_;
};

}  // namespace

IdMap read_id_map(const PrepOptions& options) {
  MapPart whole(options);
  read_inputs({options.map}, whole, [&] { return MapPart(options); });
  // map() gives a reference, so the move has to be asked for.
  return std::move(whole.map());
}

}  // namespace meridox::prep
