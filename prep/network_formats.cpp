/*
 * Turns one line of an interaction file into a verdict and, where it is kept, two identifiers. The
 * constructor settles from the options where the identifiers lie and how they are cut out; read()
 * then hands each line to its format's reader, which splits it into fields_, checks it, applies
 * the filters and leaves the rest to pick_ids(). A LineResult starts as malformed, so a reader
 * that sets the error can return at once. Each line overwrites fields_, and the reader keeps a
 * pointer to the options, which must outlive it.
 */
#include "prep/network_formats.hpp"

#include <array>

#include "prep/fields.hpp"

namespace meridox::prep {

namespace {

// The largest size_t, which no real column index reaches. IdColumns defaults its fallback to
// column 0, so a format without a fallback has to name this value.
constexpr std::size_t kNoColumn = ~std::size_t{0};

std::string too_few(std::size_t wanted, std::size_t found, const char* format) {
  return "expected at least " + std::to_string(wanted) + " columns of " + format + ", found " +
         std::to_string(found);
}

// The first '|'-separated entry of a column, or empty for "-".
std::string_view first_entry(std::string_view column) {
  // Without a '|' find gives npos and substr keeps the whole column.
  column = column.substr(0, column.find('|'));
  return column == "-" ? std::string_view() : column;
}

// The alias described as the gene name in a PSI-MI TAB aliases column
// ("uniprotkb:BRCA1(gene name)" gives "BRCA1"); empty when there is none.
std::string_view gene_alias(std::string_view aliases) {
  for (;;) {
    std::string_view entry = aliases.substr(0, aliases.find('|'));
    // 11 is the length of "(gene name)"; asking for more than 11 characters keeps substr in range
    // and leaves something before the suffix.
    if (entry.size() > 11 && entry.substr(entry.size() - 11) == "(gene name)") {
      std::string_view value = entry.substr(0, entry.size() - 11);
      // "uniprotkb:BRCA1" loses its first 10 characters; an entry without a colon loses none.
      value.remove_prefix(value.find(':') == std::string_view::npos ? 0 : value.find(':') + 1);
      // The size test keeps a lone quote from counting as both the opening and the closing one.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      return value;
    }
    // An entry as long as what remains has no '|' after it, so it was the last.
    if (entry.size() == aliases.size()) return {};
    aliases.remove_prefix(entry.size() + 1);
  }
}

// BioGRID TAB3 (0-based columns).
constexpr std::size_t kEntrezA = 1, kBiogridA = 3, kSystematicA = 5, kSymbolA = 7;
constexpr std::size_t kSystemType = 12, kOrganismA = 15, kOrganismB = 16;
constexpr std::size_t kSwissProtA = 23, kTremblA = 24, kSwissProtB = 26, kTremblB = 27;

// PSI-MI TAB (0-based columns).
constexpr std::size_t kIdA = 0, kAltA = 2, kAliasA = 4, kTaxonA = 9, kTaxonB = 10, kTypes = 11;
constexpr std::size_t kMitabColumns = 15;
constexpr std::size_t kNegative = 35;  // "true" for an interaction that does not take place (2.6 on)

// The taxon number of a taxid column ("taxid:9606(human)|..." gives "9606").
std::string_view mitab_taxon(std::string_view column) {
  return mitab_value(column, "taxid");
}

}  // namespace

InteractionReader::InteractionReader(const PrepOptions& options) : options_(&options) {
  const std::string& ids = options.ids;
  switch (options.format) {
    case NetworkFormat::biogrid:
      if (ids == "uniprot") {
        // One shift serves both columns: Swiss-Prot goes from 23 to 26 and TrEMBL from 24 to 27.
        // The line then needs 28 columns, which also covers the organism columns.
        ids_ = {kSwissProtA, kTremblA, kSwissProtB - kSwissProtA, IdText::first_entry};
        wanted_ = kTremblB + 1;
      } else {
        const std::size_t column = ids == "entrez"       ? kEntrezA
                                   : ids == "biogrid"    ? kBiogridA
                                   : ids == "systematic" ? kSystematicA
                                                         : kSymbolA;
        ids_ = {column, kNoColumn, 1, IdText::first_entry};
        // 17 columns reach the second organism, the furthest column read_biogrid() looks at with
        // these identifiers.
        wanted_ = kOrganismB + 1;
      }
      break;
    case NetworkFormat::mitab:
      // Genes come from the alias columns 4 and 5; other identifiers from columns 0 and 1, or from
      // 2 and 3 when those hold none of the chosen database.
      ids_ = ids == "gene" ? IdColumns{kAliasA, kNoColumn, 1, IdText::gene_alias}
                           : IdColumns{kIdA, kAltA, 1, IdText::db_value};
      wanted_ = kMitabColumns;
      break;
    case NetworkFormat::string:
      // wanted_ stays 0 here and for plain files, whose readers check the number of columns
      // themselves.
      ids_ = {0, kNoColumn, 1, ids == "full" ? IdText::whole : IdText::after_taxon};
      break;
    case NetworkFormat::plain:
      ids_ = {0, kNoColumn, 1, IdText::whole};
      break;
    case NetworkFormat::none:
      break;
  }
}

std::string_view InteractionReader::id_text(std::string_view column) const {
  switch (ids_.text) {
    case IdText::first_entry: return first_entry(column);
    case IdText::db_value: return mitab_value(column, options_->ids);
    case IdText::gene_alias: return gene_alias(column);
    case IdText::whole: return column;
    // Skips the point too: "9606.ENSP00000000233" is cut from position 5. read_string() has
    // already turned away ids without a point.
    case IdText::after_taxon: return column.substr(find_char(column, '.') + 1);
  }
  return {};
}

// Needs fields_ to hold every column that ids_ can reach, so the readers check the column count
// first. The fallback is tried for each interactor on its own, so the two identifiers may come
// from different kinds of column.
void InteractionReader::pick_ids(LineResult& r) const {
  auto pick = [&](std::size_t shift) {
    std::string_view id = id_text(fields_[ids_.first + shift]);
    if (id.empty() && ids_.fallback != kNoColumn) id = id_text(fields_[ids_.fallback + shift]);
    return id;
  };
  r.a = pick(0);
  r.b = pick(ids_.shift);
  if (options_->drop_isoforms) {
    r.a = without_isoform(r.a);
    r.b = without_isoform(r.b);
  }
  r.verdict = r.a.empty() || r.b.empty() ? Verdict::no_id : Verdict::interaction;
}

// False tells the caller to return r as it stands, either a header or a malformed line with its
// error set. The line must not be empty, since its first character is read; NetworkPart::read()
// passes over empty lines.
bool InteractionReader::split_tab_line(std::string_view line, const char* format, LineResult& r,
                                       std::string& error) {
  if (line.front() == '#') {
    r.verdict = Verdict::header;
    return false;
  }
  split_at(line, '\t', fields_);
  if (fields_.size() < wanted_) {
    error = too_few(wanted_, fields_.size(), format);
    return false;
  }
  // Only a mark: the line is still read as usual, and the mark serves the message given when no
  // interaction was kept.
  r.unlike = !looks_like();
  return true;
}

// Relies on split_tab_line() having checked the column count, so the first two columns exist.
bool InteractionReader::looks_like() const {
  if (options_->format == NetworkFormat::biogrid) {
    return !fields_[0].empty() && fields_[0].find_first_not_of("0123456789") == std::string_view::npos;
  }
  for (std::size_t k = 0; k < 2; ++k) {
    if (fields_[k] != "-" && find_char(fields_[k], ':') == std::string_view::npos) return false;
  }
  return true;
}

LineResult InteractionReader::read_biogrid(std::string_view line, std::string& error) {
  LineResult r;
  if (!split_tab_line(line, "BioGRID TAB3", r, error)) return r;
  const PrepOptions& o = *options_;
  const auto& f = fields_;
  // Both interactors must be of the taxon. This test comes first, so a line that fails both
  // filters counts under --taxon alone.
  if (!o.taxon.empty() && (f[kOrganismA] != o.taxon || f[kOrganismB] != o.taxon)) {
    r.verdict = Verdict::by_taxon;
    r.taxon_a = f[kOrganismA];
    r.taxon_b = f[kOrganismB];
  } else if (o.physical && f[kSystemType] != "physical") {
    r.verdict = Verdict::by_physical;
  } else {
    pick_ids(r);
  }
  return r;
}

LineResult InteractionReader::read_mitab(std::string_view line, std::string& error) {
  LineResult r;
  if (!split_tab_line(line, "PSI-MI TAB", r, error)) return r;
  const PrepOptions& o = *options_;
  const auto& f = fields_;
  // Column 35 exists only from 36 columns on, hence the size test. Negative interactions are told
  // before the filters, whatever their taxon or type.
  if (f.size() > kNegative && f[kNegative] == "true") {
    r.verdict = Verdict::negative;
  } else if (!o.taxon.empty() && (mitab_taxon(f[kTaxonA]) != o.taxon || mitab_taxon(f[kTaxonB]) != o.taxon)) {
    r.verdict = Verdict::by_taxon;
    r.taxon_a = mitab_taxon(f[kTaxonA]);
    r.taxon_b = mitab_taxon(f[kTaxonB]);
  } else if (o.physical && !mitab_physical(f[kTypes])) {
    r.verdict = Verdict::by_physical;
  } else {
    pick_ids(r);
  }
  return r;
}

// STRING: "9606.ENSP00000000233" is taxon 9606, protein ENSP00000000233.
LineResult InteractionReader::read_string(std::string_view line, std::string& error) {
  LineResult r;
  const PrepOptions& o = *options_;
  auto& f = fields_;
  split_blanks(line, f);
  if (!f.empty() && f[0] == "protein1") {
    r.verdict = Verdict::header;
    return r;
  }
  // The header is recognised before this test, so its own column count does not matter.
  if (f.size() != 3 && f.size() != 10 && f.size() != 16) {
    error = "expected 3, 10 or 16 columns of STRING protein.links, found " + std::to_string(f.size());
    return r;
  }
  double combined;
  // The score is parsed even without --min-score, so a line whose last column is no number is
  // malformed in any case.
  if (!parse_number(f.back(), combined)) {
    error = "combined score is not a number: '" + std::string(f.back()) + "'";
    return r;
  }
  const std::size_t dot_a = find_char(f[0], '.'), dot_b = find_char(f[1], '.');
  if (dot_a == std::string_view::npos || dot_b == std::string_view::npos) {
    error = "protein ids must be TAXON.PROTEIN";
    return r;
  }
  if (!o.taxon.empty() && (f[0].substr(0, dot_a) != o.taxon || f[1].substr(0, dot_b) != o.taxon)) {
    r.verdict = Verdict::by_taxon;
    r.taxon_a = f[0].substr(0, dot_a);
    // A score equal to the minimum is kept: with 700, a line of 700 stays and one of 699 goes.
    r.taxon_b = f[1].substr(0, dot_b);
  } else if (o.min_score && combined < *o.min_score) {
    r.verdict = Verdict::by_score;
  } else {
    pick_ids(r);
  }
  return r;
}

LineResult InteractionReader::read_plain(std::string_view line, std::string& error) {
  LineResult r;
  split_blanks(line, fields_);
  // Must come before the look at fields_[0], which a line of blanks does not have.
  if (fields_.empty()) {
    r.verdict = Verdict::comment;  // blanks alone: an empty line
    return r;
  }
  if (fields_[0].front() == '#') {
    r.verdict = Verdict::comment;
    return r;
  }
  if (fields_.size() < 2) {
    error = "expected two protein names, found one";
    return r;
  }
  pick_ids(r);
  return r;
}

LineResult InteractionReader::read(std::string_view line, std::string& error) {
  switch (options_->format) {
    case NetworkFormat::biogrid: return read_biogrid(line, error);
    case NetworkFormat::mitab: return read_mitab(line, error);
    case NetworkFormat::string: return read_string(line, error);
    case NetworkFormat::plain: return read_plain(line, error);
    case NetworkFormat::none: break;
  }
  // Reached only for the format none; the default result returned below is malformed.
  error = "no format";
  return {};
}

std::string_view mitab_value(std::string_view column, std::string_view db) {
  while (!column.empty()) {
    std::string_view entry = column.substr(0, column.find('|'));
    // Moves past the entry before it is tested, so that continue goes on to the next one. The last
    // entry has no '|' after it, and min keeps the removal within the column.
    column.remove_prefix(std::min(column.size(), entry.size() + 1));
    // The length test comes first because entry[db.size()] must exist. The colon test keeps
    // "uniprot" from matching "uniprotkb:P12345".
    if (entry.size() <= db.size() || entry.substr(0, db.size()) != db || entry[db.size()] != ':') {
      continue;
    }
    std::string_view value = entry.substr(db.size() + 1);
    // A quoted value ends at its closing quote and so may hold a '('; an unquoted one ends where
    // the description starts.
    if (!value.empty() && value.front() == '"') {
      value.remove_prefix(1);
      value = value.substr(0, value.find('"'));
    } else {
      value = value.substr(0, value.find('('));
    }
    // An empty value or "-" does not end the search; a later entry of the same database may still
    // give one.
    if (!value.empty() && value != "-") return value;
  }
  return {};
}

bool mitab_physical(std::string_view types) {
  // association, physical association, direct interaction, covalent binding,
  // disulfide bond, and enzymatic reactions with the common kinds of them.
  static constexpr std::array<std::string_view, 11> kPhysical = {
      "MI:0914", "MI:0915", "MI:0407", "MI:0195", "MI:0408", "MI:0414",
      "MI:0217", "MI:0203", "MI:0220", "MI:0570", "MI:0194"};
  // Looks for the codes anywhere in the column, so one match among several types is enough and the
  // wording of the descriptions plays no part.
  for (std::string_view code : kPhysical) {
    if (types.find(code) != std::string_view::npos) return true;
  }
  return false;
}

std::string format_shape(NetworkFormat format) {
  switch (format) {
    case NetworkFormat::biogrid: return "BioGRID TAB3, whose first column is a number (the BioGRID Interaction ID)";
    case NetworkFormat::mitab: return "PSI-MI TAB, whose first two columns are db:value identifiers";
    default: break;
  }
  return "the format";
}

namespace {

bool upper_or_digit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// Whether `id` is a UniProtKB accession: [OPQ][0-9][A-Z0-9]{3}[0-9], or
// [A-NR-Z][0-9]([A-Z][A-Z0-9]{2}[0-9]){1,2}.
bool uniprot_accession(std::string_view id) {
  if (id.size() == 6 && (id[0] == 'O' || id[0] == 'P' || id[0] == 'Q')) {
    return digit(id[1]) && upper_or_digit(id[2]) && upper_or_digit(id[3]) && upper_or_digit(id[4]) &&
           digit(id[5]);
  }
  if (id.size() != 6 && id.size() != 10) return false;
  if (!upper(id[0]) || id[0] == 'O' || id[0] == 'P' || id[0] == 'Q' || !digit(id[1])) return false;
  // Checks groups of four: one at 2 for 6 characters, two at 2 and 6 for 10. The length test above
  // keeps id[k + 3] in range.
  for (std::size_t k = 2; k < id.size(); k += 4) {
    if (!upper(id[k]) || !upper_or_digit(id[k + 1]) || !upper_or_digit(id[k + 2]) || !digit(id[k + 3])) return false;
  }
  return true;
}

bool all_digits(std::string_view text) {
  // An empty text is no number, so "P12345-" and ".YAL001C" keep their form in the functions
  // below.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string_view without_isoform(std::string_view id) {
  const std::size_t dash = find_char(id, '-');
  // The part before the first dash must be an accession, so a name such as "HLA-A" is left whole.
  if (dash == std::string_view::npos || !uniprot_accession(id.substr(0, dash))) return id;
  std::string_view suffix = id.substr(dash + 1);
  if (suffix.substr(0, 4) == "PRO_") suffix.remove_prefix(4);
  return all_digits(suffix) ? id.substr(0, dash) : id;
}

std::string_view without_taxon(std::string_view id) {
  const std::size_t dot = find_char(id, '.');
  // A point at the very end is left alone too, as cutting there would leave an empty identifier.
  if (dot == std::string_view::npos || dot + 1 == id.size() || !all_digits(id.substr(0, dot))) return id;
  return id.substr(dot + 1);
}

}  // namespace meridox::prep
