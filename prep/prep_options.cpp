#include "prep/prep_options.hpp"

#include <algorithm>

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
  if (o.command != "scores" && o.command != "network") {
    return o.command.empty() ? "missing command: scores or network"
                             : "unknown command " + o.command + " (scores or network)";
  }
  if (o.files.empty()) return "missing input file";
  const bool network = o.command == "network";
  if (!network && (o.format != NetworkFormat::none || !o.taxon.empty() || o.physical ||
                   o.min_score || !o.ids.empty())) {
    return "--format, --taxon, --physical, --min-score and --ids belong to the network command";
  }
  if (network && (o.evalue || o.keep_ids || !o.columns.empty())) {
    return "--evalue, --columns and --keep-ids belong to the scores command";
  }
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

}  // namespace

std::optional<PrepOptions> parse_prep_args(const std::vector<std::string>& args,
                                           std::string& error) {
  PrepOptions o;
  bool options_ended = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      if (o.command.empty()) {
        o.command = arg;
      } else {
        o.files.push_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      o.help = true;
      return o;
    }
    if (arg == "--evalue") {
      o.evalue = true;
    } else if (arg == "--keep-ids") {
      o.keep_ids = true;
    } else if (arg == "--physical") {
      o.physical = true;
    } else if (arg == "--columns" || arg == "--format" || arg == "--taxon" ||
               arg == "--min-score" || arg == "--ids") {
      if (k + 1 == args.size()) {
        error = "option " + arg + " needs a value";
        return std::nullopt;
      }
      const std::string& value = args[++k];
      if (arg == "--columns") {
        std::string list = value;
        std::replace(list.begin(), list.end(), ',', ' ');
        std::vector<std::string_view> names;
        split_blanks(list, names);
        o.columns.assign(names.begin(), names.end());
        // The format number of "-outfmt '6 qseqid ...'" may come along.
        if (!o.columns.empty() && (o.columns[0] == "6" || o.columns[0] == "7")) {
          o.columns.erase(o.columns.begin());
        }
      } else if (arg == "--format") {
        if (value == "biogrid") {
          o.format = NetworkFormat::biogrid;
        } else if (value == "mitab") {
          o.format = NetworkFormat::mitab;
        } else if (value == "string") {
          o.format = NetworkFormat::string;
        } else {
          error = "unknown format " + value + " (biogrid, mitab or string)";
          return std::nullopt;
        }
      } else if (arg == "--taxon") {
        o.taxon = value;
      } else if (arg == "--ids") {
        o.ids = value;
      } else {
        double s;
        if (!parse_number(value, s)) {
          error = "--min-score needs a number";
          return std::nullopt;
        }
        o.min_score = s;
      }
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  error = check(o);
  if (!error.empty()) return std::nullopt;
  return o;
}

}  // namespace meridox::prep
