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
      "       meridox-prep network --format biogrid|mitab|string|plain [--taxon N]\n"
      "                    [--physical] [--min-score S] [--ids KIND] FILE...\n"
      "       meridox-prep ids --input network|scores|gaf --mapping FILE [--map-format F]\n"
      "                    [--type T] [--source S] [--reverse] [--ambiguous drop|first]\n"
      "                    [--keep-unmapped] FILE...\n"
      "\n"
      "Converts public database files into meridox's inputs, on standard output\n"
      "or into the file of -o. Any input may be compressed (gzip, xz, bzip2 or\n"
      "zstd); \"-\" reads standard input. Nothing is written when the conversion\n"
      "fails or keeps nothing (status 1).\n"
      "\n"
      "  -o FILE          write FILE, put in place only once complete\n"
      "  --drop-isoforms  UniProt accessions without their isoform or chain suffix\n"
      "                   (P12345-2 and P12345-PRO_0000012345 as P12345)\n"
      "\n"
      "scores: BLAST+ or DIAMOND tabular output (outfmt 6) to score triples,\n"
      "        the largest score of each unordered pair, self hits kept\n"
      "  --evalue         write -log10(E-value), at most 180, instead of the bit score\n"
      "  --columns LIST   the columns of a custom format, as given to -outfmt\n"
      "                   (default: \"qseqid sseqid pident length mismatch gapopen\n"
      "                   qstart qend sstart send evalue bitscore\")\n"
      "  --keep-ids       keep ids such as sp|P12345|NAME_HUMAN and 4932.YAL001C whole\n"
      "                   (default: P12345 and YAL001C)\n"
      "\n"
      "network: interaction files to two names a line\n"
      "  --format F       biogrid (BioGRID TAB3), mitab (PSI-MI TAB 2.5-2.7: IntAct,\n"
      "                   MINT), string (STRING protein.links, plain, detailed or full)\n"
      "                   or plain (two names a line; '#' lines and a header dropped)\n"
      "  --taxon N        only interactions whose two interactors are of taxon N\n"
      "  --physical       only physical interactions (biogrid, mitab)\n"
      "  --min-score S    only combined scores of at least S (string)\n"
      "  --ids KIND       the identifier to write: biogrid: uniprot (default), symbol,\n"
      "                   systematic, entrez, biogrid; mitab: uniprotkb (default),\n"
      "                   gene, or any other database prefix (intact, ensembl, ...);\n"
      "                   string: string (default, taxon prefix removed) or full\n"
      "\n"
      "ids: the proteins of a network, score or GAF file (its column 2) renamed\n"
      "     through a mapping file; lines naming an unmapped protein are left out\n"
      "  --input KIND     network, scores or gaf: the kind of the files renamed\n"
      "  --mapping FILE   the mapping file\n"
      "  --map-format F   two-column (FROM TO a line; default), idmapping (UniProt's\n"
      "                   idmapping.dat: ACCESSION TYPE ID) or aliases (STRING's\n"
      "                   protein.aliases: STRING_ID ALIAS SOURCES)\n"
      "  --type T         idmapping (implied): the identifier type (Gene_Name, GeneID,\n"
      "                   STRING, SGD, ...); names of type T become accessions\n"
      "  --source S       aliases (implied): only aliases of source S (default: any);\n"
      "                   aliases become STRING ids, without the taxon prefix\n"
      "  --reverse        map the other way: TO to FROM, accessions to type T,\n"
      "                   STRING ids to aliases\n"
      "  --ambiguous A    a name mapped to several names: drop (default) leaves it\n"
      "                   out, first takes the first in the mapping file's order\n"
      "  --keep-unmapped  names without a mapping stay as they are\n"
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
    case NetworkFormat::plain:
      break;
  }
  return false;
}

std::string default_ids(NetworkFormat format) {
  switch (format) {
    case NetworkFormat::biogrid: return "uniprot";
    case NetworkFormat::mitab: return "uniprotkb";
    case NetworkFormat::string: return "string";
    case NetworkFormat::none:
    case NetworkFormat::plain: break;
  }
  return "";
}

// Checks the options against the command; empty when they fit.
std::string check(PrepOptions& o) {
  if (o.command != "scores" && o.command != "network" && o.command != "ids") {
    return o.command.empty() ? "missing command: scores, network or ids"
                             : "unknown command " + o.command + " (scores, network or ids)";
  }
  if (o.files.empty()) return "missing input file";
  const bool ids_command = o.command == "ids";
  if (!ids_command && (o.input != IdsInput::none || !o.map.empty() || o.map_format != MapFormat::two_column ||
                       !o.map_type.empty() || !o.map_source.empty() || o.reverse || o.keep_first ||
                       o.keep_unmapped)) {
    return "--input, --mapping, --map-format, --type, --source, --reverse, --ambiguous and "
           "--keep-unmapped belong to the ids command";
  }
  if (ids_command) {
    if (o.format != NetworkFormat::none || !o.taxon.empty() || o.physical || o.min_score || !o.ids.empty() ||
        o.evalue || o.keep_ids || !o.columns.empty() || o.drop_isoforms) {
      return "the ids command takes none of the options of scores and network";
    }
    if (o.input == IdsInput::none) return "ids needs --input network|scores|gaf";
    // --type and --source name the kind of mapping file they belong to.
    if (!o.map_type.empty() && o.map_format == MapFormat::two_column) o.map_format = MapFormat::idmapping;
    if (!o.map_source.empty() && o.map_format == MapFormat::two_column) o.map_format = MapFormat::aliases;
    if (o.map.empty()) return "ids needs --mapping FILE";
    if ((o.map_format == MapFormat::idmapping) != !o.map_type.empty()) {
      return "--type goes with --map-format idmapping, which needs it";
    }
    if (!o.map_source.empty() && o.map_format != MapFormat::aliases) {
      return "--source goes with --map-format aliases";
    }
    return "";
  }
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
  if (o.format == NetworkFormat::none) return "network needs --format biogrid|mitab|string|plain";
  if (o.format == NetworkFormat::plain) {
    if (!o.taxon.empty() || o.physical || o.min_score || !o.ids.empty()) {
      return "--format plain takes no --taxon, --physical, --min-score or --ids";
    }
    return "";
  }
  if (o.physical && o.format == NetworkFormat::string) return "--physical applies to biogrid and mitab";
  if (o.min_score && o.format != NetworkFormat::string) return "--min-score applies to string";
  if (!o.taxon.empty() && o.taxon.find_first_not_of("0123456789") != std::string::npos) {
    return "--taxon needs a taxon number, such as 9606";
  }
  if (o.ids.empty()) o.ids = default_ids(o.format);
  if (!known_ids(o.format, o.ids)) return "--ids " + o.ids + " does not fit this format";
  return "";
}

// Sets the option `name` (one taking a value, of -o and the ids command);
// false with `error` set for a value it does not take.
bool set_ids_option(PrepOptions& o, const std::string& name, const std::string& value, std::string& error) {
  if (name == "-o") {
    o.output = value;
  } else if (name == "--mapping") {
    o.map = value;
  } else if (name == "--type") {
    o.map_type = value;
  } else if (name == "--source") {
    o.map_source = value;
  } else if (name == "--input") {
    if (value == "network") {
      o.input = IdsInput::network;
    } else if (value == "scores") {
      o.input = IdsInput::scores;
    } else if (value == "gaf") {
      o.input = IdsInput::gaf;
    } else {
      error = "unknown input kind " + value + " (network, scores or gaf)";
      return false;
    }
  } else if (name == "--map-format") {
    if (value == "two-column") {
      o.map_format = MapFormat::two_column;
    } else if (value == "idmapping") {
      o.map_format = MapFormat::idmapping;
    } else if (value == "aliases") {
      o.map_format = MapFormat::aliases;
    } else {
      error = "unknown mapping format " + value + " (two-column, idmapping or aliases)";
      return false;
    }
  } else if (value == "drop" || value == "first") {  // --ambiguous
    o.keep_first = value == "first";
  } else {
    error = "--ambiguous takes drop or first";
    return false;
  }
  if (value.empty() && name != "--ambiguous") {
    error = "option " + name + " needs a value";
    return false;
  }
  return true;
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
    } else if (arg == "--drop-isoforms") {
      o.drop_isoforms = true;
    } else if (arg == "--reverse") {
      o.reverse = true;
    } else if (arg == "--keep-unmapped") {
      o.keep_unmapped = true;
    } else if (arg == "-o" || arg == "--input" || arg == "--mapping" || arg == "--map-format" ||
               arg == "--type" || arg == "--source" || arg == "--ambiguous") {
      if (k + 1 == args.size()) {
        error = "option " + arg + " needs a value";
        return std::nullopt;
      }
      if (!set_ids_option(o, arg, args[++k], error)) return std::nullopt;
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
        } else if (value == "plain") {
          o.format = NetworkFormat::plain;
        } else {
          error = "unknown format " + value + " (biogrid, mitab, string or plain)";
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
