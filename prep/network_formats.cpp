#include "prep/network_formats.hpp"

#include <array>

#include "prep/fields.hpp"

namespace meridox::prep {

namespace {

std::string too_few(std::size_t wanted, std::size_t found, const char* format) {
  return "expected at least " + std::to_string(wanted) + " columns of " + format + ", found " +
         std::to_string(found);
}

// The first '|'-separated entry of a column, or empty for "-".
std::string_view first_entry(std::string_view column) {
  column = column.substr(0, column.find('|'));
  return column == "-" ? std::string_view() : column;
}

// BioGRID TAB3 (0-based columns).
constexpr std::size_t kEntrezA = 1, kBiogridA = 3, kSystematicA = 5, kSymbolA = 7;
constexpr std::size_t kSystemType = 12, kOrganismA = 15, kOrganismB = 16;
constexpr std::size_t kSwissProtA = 23, kTremblA = 24, kSwissProtB = 26, kTremblB = 27;

std::string_view biogrid_id(const std::vector<std::string_view>& f, bool second,
                            const std::string& ids) {
  if (ids == "uniprot") {
    std::string_view id = first_entry(f[second ? kSwissProtB : kSwissProtA]);
    return id.empty() ? first_entry(f[second ? kTremblB : kTremblA]) : id;
  }
  const std::size_t shift = second ? 1 : 0;
  std::size_t column = kSymbolA;
  if (ids == "entrez") column = kEntrezA;
  if (ids == "biogrid") column = kBiogridA;
  if (ids == "systematic") column = kSystematicA;
  return first_entry(f[column + shift]);
}

LineResult read_biogrid(std::string_view line, const PrepOptions& o,
                        std::vector<std::string_view>& f) {
  LineResult r;
  if (line.front() == '#') {
    r.verdict = Verdict::header;
    return r;
  }
  split_at(line, '\t', f);
  const std::size_t wanted = o.ids == "uniprot" ? kTremblB + 1 : kOrganismB + 1;
  if (f.size() < wanted) {
    r.error = too_few(wanted, f.size(), "BioGRID TAB3");
    return r;
  }
  if ((!o.taxon.empty() && (f[kOrganismA] != o.taxon || f[kOrganismB] != o.taxon)) ||
      (o.physical && f[kSystemType] != "physical")) {
    r.verdict = Verdict::filtered;
    return r;
  }
  r.a = biogrid_id(f, false, o.ids);
  r.b = biogrid_id(f, true, o.ids);
  r.verdict = r.a.empty() || r.b.empty() ? Verdict::no_id : Verdict::interaction;
  return r;
}

// PSI-MI TAB (0-based columns).
constexpr std::size_t kIdA = 0, kAltA = 2, kAliasA = 4, kTaxonA = 9, kTaxonB = 10, kTypes = 11;
constexpr std::size_t kMitabColumns = 15;

// The taxon number of a taxid column ("taxid:9606(human)|..." gives "9606").
std::string_view mitab_taxon(std::string_view column) {
  return mitab_value(column, "taxid");
}

std::string_view mitab_id(const std::vector<std::string_view>& f, bool second,
                          const std::string& ids) {
  const std::size_t shift = second ? 1 : 0;
  if (ids == "gene") {
    // The alias described as the gene name: uniprotkb:BRCA1(gene name).
    std::string_view aliases = f[kAliasA + shift];
    for (;;) {
      std::string_view entry = aliases.substr(0, aliases.find('|'));
      if (entry.size() > 11 && entry.substr(entry.size() - 11) == "(gene name)") {
        std::string_view value = entry.substr(0, entry.size() - 11);
        value.remove_prefix(value.find(':') == std::string_view::npos ? 0 : value.find(':') + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
          value = value.substr(1, value.size() - 2);
        }
        return value;
      }
      if (entry.size() == aliases.size()) return {};
      aliases.remove_prefix(entry.size() + 1);
    }
  }
  std::string_view id = mitab_value(f[kIdA + shift], ids);
  return id.empty() ? mitab_value(f[kAltA + shift], ids) : id;
}

LineResult read_mitab(std::string_view line, const PrepOptions& o,
                      std::vector<std::string_view>& f) {
  LineResult r;
  if (line.front() == '#') {
    r.verdict = Verdict::header;
    return r;
  }
  split_at(line, '\t', f);
  if (f.size() < kMitabColumns) {
    r.error = too_few(kMitabColumns, f.size(), "PSI-MI TAB");
    return r;
  }
  if ((!o.taxon.empty() && (mitab_taxon(f[kTaxonA]) != o.taxon ||
                            mitab_taxon(f[kTaxonB]) != o.taxon)) ||
      (o.physical && !mitab_physical(f[kTypes]))) {
    r.verdict = Verdict::filtered;
    return r;
  }
  r.a = mitab_id(f, false, o.ids);
  r.b = mitab_id(f, true, o.ids);
  r.verdict = r.a.empty() || r.b.empty() ? Verdict::no_id : Verdict::interaction;
  return r;
}

// STRING: "9606.ENSP00000000233" is taxon 9606, protein ENSP00000000233.
LineResult read_string(std::string_view line, const PrepOptions& o,
                       std::vector<std::string_view>& f) {
  LineResult r;
  split_blanks(line, f);
  if (!f.empty() && f[0] == "protein1") {
    r.verdict = Verdict::header;
    return r;
  }
  if (f.size() != 3 && f.size() != 10 && f.size() != 16) {
    r.error = "expected 3, 10 or 16 columns of STRING protein.links, found " +
              std::to_string(f.size());
    return r;
  }
  double combined;
  if (!parse_number(f.back(), combined)) {
    r.error = "combined score is not a number: '" + std::string(f.back()) + "'";
    return r;
  }
  const std::size_t dot_a = f[0].find('.'), dot_b = f[1].find('.');
  if (dot_a == std::string_view::npos || dot_b == std::string_view::npos) {
    r.error = "protein ids must be TAXON.PROTEIN";
    return r;
  }
  if ((!o.taxon.empty() && (f[0].substr(0, dot_a) != o.taxon || f[1].substr(0, dot_b) != o.taxon)) ||
      (o.min_score && combined < *o.min_score)) {
    r.verdict = Verdict::filtered;
    return r;
  }
  r.a = o.ids == "full" ? f[0] : f[0].substr(dot_a + 1);
  r.b = o.ids == "full" ? f[1] : f[1].substr(dot_b + 1);
  r.verdict = r.a.empty() || r.b.empty() ? Verdict::no_id : Verdict::interaction;
  return r;
}

}  // namespace

std::string_view mitab_value(std::string_view column, std::string_view db) {
  while (!column.empty()) {
    std::string_view entry = column.substr(0, column.find('|'));
    column.remove_prefix(std::min(column.size(), entry.size() + 1));
    if (entry.size() <= db.size() || entry.substr(0, db.size()) != db || entry[db.size()] != ':') {
      continue;
    }
    std::string_view value = entry.substr(db.size() + 1);
    if (!value.empty() && value.front() == '"') {
      value.remove_prefix(1);
      value = value.substr(0, value.find('"'));
    } else {
      value = value.substr(0, value.find('('));
    }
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
  for (std::string_view code : kPhysical) {
    if (types.find(code) != std::string_view::npos) return true;
  }
  return false;
}

LineResult read_interaction(std::string_view line, const PrepOptions& options,
                            std::vector<std::string_view>& fields) {
  switch (options.format) {
    case NetworkFormat::biogrid: return read_biogrid(line, options, fields);
    case NetworkFormat::mitab: return read_mitab(line, options, fields);
    case NetworkFormat::string: return read_string(line, options, fields);
    case NetworkFormat::none: break;
  }
  LineResult r;
  r.error = "no format";
  return r;
}

}  // namespace meridox::prep
