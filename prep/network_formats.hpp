// The columns of the interaction formats meridox-prep reads, line by line.
//
// BioGRID TAB3: 37 tab-separated columns under a "#BioGRID Interaction ID"
// header; "-" marks an empty value. PSI-MI TAB 2.5 (15 columns), 2.6 (36) and
// 2.7 (42), tab-separated, "#" header; values are db:value(description)
// entries separated by '|'. STRING protein.links: space-separated, a header
// starting with "protein1"; 3 (plain), 10 (detailed) or 16 (full) columns, the
// combined score last; ids are TAXON.PROTEIN. Plain: two whitespace-separated
// names a line (more columns are passed over), '#' comment lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "prep/prep_options.hpp"

namespace meridox::prep {

enum class Verdict {
  interaction,  // a and b are set
  header,       // a header line
  comment,      // a '#' line of a plain file
  negative,     // a PSI-MI TAB interaction recorded as not taking place
  by_taxon,     // left out by --taxon (taxon_a and taxon_b are set)
  by_physical,  // left out by --physical
  by_score,     // left out by --min-score
  no_id,        // an interactor lacks the chosen identifier
  malformed     // the line is not of the format
};

struct LineResult {
  Verdict verdict = Verdict::malformed;
  std::string_view a, b;  // the two interactors' identifiers
  std::string_view taxon_a, taxon_b;  // their taxa, of a line left out by --taxon
  bool unlike = false;    // the columns do not look like the format's (see InteractionReader::looks_like)
};

// Reads the lines of the format, with the filters and identifiers, of `options`.
class InteractionReader {
 public:
  explicit InteractionReader(const PrepOptions& options);
  // Reads one line (without its line end); for a malformed line, `error`
  // says why. The identifiers view the line.
  LineResult read(std::string_view line, std::string& error);

 private:
  // How an identifier is taken out of its column's text.
  enum class IdText {
    first_entry,  // the first '|'-separated entry, none for "-" (BioGRID)
    db_value,     // the value of the first entry of the chosen database (PSI-MI TAB)
    gene_alias,   // the alias described as the gene name (PSI-MI TAB)
    whole,        // the column as it is (STRING, full ids)
    after_taxon   // the column after its "TAXON." (STRING)
  };
  // Where the first interactor's identifier lies; the second's lies `shift`
  // columns further on.
  struct IdColumns {
    std::size_t first = 0;     // the column to look in
    std::size_t fallback = 0;  // the column to look in when the first gives none (kNoColumn: none)
    std::size_t shift = 1;
    IdText text = IdText::whole;
  };

  LineResult read_biogrid(std::string_view line, std::string& error);
  LineResult read_mitab(std::string_view line, std::string& error);
  LineResult read_string(std::string_view line, std::string& error);
  LineResult read_plain(std::string_view line, std::string& error);
  // Whether the split columns look like the format's: BioGRID TAB3 starts
  // with a number (the BioGRID Interaction ID), PSI-MI TAB with two
  // db:value entries (or "-").
  bool looks_like() const;
  bool split_tab_line(std::string_view line, const char* format, LineResult& r, std::string& error);
  std::string_view id_text(std::string_view column) const;
  void pick_ids(LineResult& r) const;

  const PrepOptions* options_;
  IdColumns ids_;                         // where the identifiers lie
  std::size_t wanted_ = 0;                // columns a line needs at least (tab-separated formats)
  std::vector<std::string_view> fields_;  // the columns of the current line
};

// The value of the first entry of a PSI-MI TAB column whose database is `db`
// ("uniprotkb:P12345|intact:EBI-1" gives "P12345" for "uniprotkb"), without
// its "(description)" and quotes; empty when there is none.
std::string_view mitab_value(std::string_view column, std::string_view db);

// Whether a PSI-MI TAB interaction types column names a physical interaction.
bool mitab_physical(std::string_view types);

// What the columns of a file should look like, for a message when none
// of its lines does ("BioGRID TAB3, whose first column is ...").
std::string format_shape(NetworkFormat format);

// The UniProt accession of an isoform ("P12345-2") or a chain
// ("P12345-PRO_0000012345"); any other identifier as it is.
std::string_view without_isoform(std::string_view id);

// The identifier after STRING's taxon prefix ("4932.YAL001C" gives
// "YAL001C"): after digits and a point; any other identifier as it is.
std::string_view without_taxon(std::string_view id);

}  // namespace meridox::prep
