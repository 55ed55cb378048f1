#include "prep/prep_options.hpp"

#include <algorithm>
#include <cstdint>

#include "common/option_table.hpp"
#include "common/text_input.hpp"
#include "prep/fields.hpp"

namespace meridox::prep {

const std::vector<std::string>& standard_columns() {
  static const std::vector<std::string> columns = {
      "qseqid", "sseqid", "pident", "length", "mismatch", "gapopen",
      "qstart", "qend",   "sstart", "send",   "evalue",   "bitscore"};
  return columns;
}

std::string prep_usage() {
  return
      "usage: meridox-prep scores [--evalue] [--columns LIST] [--keep-ids] FILE...\n"
      "       meridox-prep network --format biogrid|mitab|string [--taxon N] [--physical]\n"
      "                    [--min-score S] [--ids KIND] FILE...\n"
      "\n"
      "Converts public database files into meridox's inputs, on standard output.\n"
      "Any input may be gzip-compressed.\n"
      "\n"
      "scores: BLAST+ or DIAMOND tabular output (outfmt 6) to score triples,\n"
      "        the largest score of each unordered pair, self hits kept\n"
      "  --evalue         write -log10(E-value), at most 180, instead of the bit score\n"
      "  --columns LIST   the columns of a custom format, as given to -outfmt\n"
      "                   (default: \"qseqid sseqid pident length mismatch gapopen\n"
      "                   qstart qend sstart send evalue bitscore\")\n"
      "  --keep-ids       keep ids such as sp|P12345|NAME_HUMAN whole (default: P12345)\n"
      "\n"
      "network: interaction files to two names a line\n"
      "  --format F       biogrid (BioGRID TAB3), mitab (PSI-MI TAB 2.5-2.7: IntAct,\n"
      "                   MINT) or string (STRING protein.links, plain, detailed or full)\n"
      "  --taxon N        only interactions whose two interactors are of taxon N\n"
      "  --physical       only physical interactions (biogrid, mitab)\n"
      "  --min-score S    only combined scores of at least S (string)\n"
      "  --ids KIND       the identifier to write: biogrid: uniprot (default), symbol,\n"
      "                   systematic, entrez, biogrid; mitab: uniprotkb (default),\n"
      "                   gene, or any other database prefix (intact, ensembl, ...);\n"
      "                   string: string (default, taxon prefix removed) or full\n"
      "\n"
      "  -h, --help       show this help and exit\n"
      "  --version        show the version and exit\n"
      "\n"
      "Exit status: 0 success, 1 unreadable or malformed input, 2 bad command line.\n";
}

namespace {

bool known_ids(NetworkFormat format, const std::string& ids) {
  static const std::vector<std::string> biogrid = {"uniprot", "symbol", "systematic", "entrez",
                                                   "biogrid"};
  switch (format) {
    case NetworkFormat::biogrid:
      return std::find(biogrid.begin(), biogrid.end(), ids) != biogrid.end();
    case NetworkFormat::string:
      return ids == "string" || ids == "full";
    case NetworkFormat::mitab:
      return !ids.empty() && ids.find_first_of(":|\t ") == std::string::npos;
    case NetworkFormat::none:
      break;
  }
  return false;
}

std::string default_ids(NetworkFormat format) {
  switch (format) {
    case NetworkFormat::biogrid: return "uniprot";
    case NetworkFormat::mitab: return "uniprotkb";
    case NetworkFormat::string: return "string";
    case NetworkFormat::none: break;
  }
  return "";
}

// Checks the options against the command; empty when they fit.
std::string check(PrepOptions& o) {
  const std::string files = file_count_error(o.files, 1, SIZE_MAX, "FILE...");
  if (!files.empty()) return files;
  const bool network = o.command == "network";
  if (!network) {
    if (o.columns.empty()) o.columns = standard_columns();
    const std::string wanted = o.evalue ? "evalue" : "bitscore";
    for (const std::string& name : {std::string("qseqid"), std::string("sseqid"), wanted}) {
      if (std::find(o.columns.begin(), o.columns.end(), name) == o.columns.end()) {
        return "--columns lacks the column " + name;
      }
    }
    return "";
  }
  if (o.format == NetworkFormat::none) return "network needs --format biogrid|mitab|string";
  if (o.physical && o.format == NetworkFormat::string) return "--physical applies to biogrid and mitab";
  if (o.min_score && o.format != NetworkFormat::string) return "--min-score applies to string";
  if (!o.taxon.empty() && o.taxon.find_first_not_of("0123456789") != std::string::npos) {
    return "--taxon needs a taxon number, such as 9606";
  }
  if (o.ids.empty()) o.ids = default_ids(o.format);
  if (!known_ids(o.format, o.ids)) return "--ids " + o.ids + " does not fit this format";
  return "";
}

// The value of --columns: names separated by blanks or commas.
std::string read_columns(PrepOptions& o, const std::string&, const std::string& value) {
  std::string list = value;
  std::replace(list.begin(), list.end(), ',', ' ');
  std::vector<std::string_view> names;
  split_blanks(list, names);
  o.columns.assign(names.begin(), names.end());
  // The format number of "-outfmt '6 qseqid ...'" may come along.
  if (!o.columns.empty() && (o.columns[0] == "6" || o.columns[0] == "7")) {
    o.columns.erase(o.columns.begin());
  }
  return "";
}

std::string read_format(PrepOptions& o, const std::string&, const std::string& value) {
  if (value == "biogrid") {
    o.format = NetworkFormat::biogrid;
  } else if (value == "mitab") {
    o.format = NetworkFormat::mitab;
  } else if (value == "string") {
    o.format = NetworkFormat::string;
  } else {
    return "unknown format " + value + " (biogrid, mitab or string)";
  }
  return "";
}

std::string read_min_score(PrepOptions& o, const std::string& spelling, const std::string& value) {
  double score = 0;
  std::string error = read_number_option(spelling, value, NumberSign::any, score);
  if (error.empty()) o.min_score = score;
  return error;
}

}  // namespace

ScannedArgs parse_prep_args(const std::vector<std::string>& args, PrepOptions& options) {
  const std::vector<Command<PrepOptions>> commands = {
      {"scores",
       {
           flag("evalue", 0, &PrepOptions::evalue),
           custom("columns", 0, OptionValue::required, read_columns),
           flag("keep-ids", 0, &PrepOptions::keep_ids),
       }},
      {"network",
       {
           custom("format", 0, OptionValue::required, read_format),
           text("taxon", 0, &PrepOptions::taxon),
           flag("physical", 0, &PrepOptions::physical),
           custom("min-score", 0, OptionValue::required, read_min_score),
           text("ids", 0, &PrepOptions::ids),
       }},
  };
  ScannedArgs scanned = read_command_args(args, commands, options);
  options.command = scanned.command;
  options.files = scanned.positionals;
  if (scanned.error.empty()) scanned.error = check(options);
  return scanned;
}

}  // namespace meridox::prep
