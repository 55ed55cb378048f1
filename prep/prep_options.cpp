/*
 * Turns the command line into a PrepOptions. parse_prep_args() lists what each command accepts in
 * a table; plain values go straight into their fields through member pointers, and values with
 * their own grammar go through the read_ functions. Once the scan has succeeded, check() looks at
 * the options together: it fills in defaults that depend on other options and refuses combinations
 * that do not fit. Errors travel as text, an empty string meaning success, and the first one found
 * is the one kept.
 */
#include "prep/prep_options.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "common/option_table.hpp"
#include "common/text_input.hpp"
#include "prep/fields.hpp"

namespace meridox::prep {

// Built on the first call and kept for the rest of the run, so the reference stays valid. check()
// copies the list into the options when --columns gave no names.
const std::vector<std::string>& standard_columns() {
  static const std::vector<std::string> columns = {
      "qseqid", "sseqid", "pident", "length", "mismatch", "gapopen",
      "qstart", "qend",   "sstart", "send",   "evalue",   "bitscore"};
  return columns;
}

// The text is written by hand and repeats what the code holds elsewhere: the option names of
// parse_prep_args(), the defaults of default_ids() and the list of standard_columns(). A change to
// one of those needs the same change here.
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
      "zstd) or a ZIP archive of one file; \"-\" reads standard input. Nothing is\n"
      "written when the conversion fails or keeps nothing (status 1).\n"
      "\n"
      "  -o FILE          write FILE, put in place only once complete ('-': standard\n"
      "                   output, as without -o)\n"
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
      "  --min-score S    only combined scores of at least S (string; 0 to 1000)\n"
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
      "  --version        show the version and exit\n"
      "\n"
      "Exit status: 0 success, 1 unreadable or malformed input, 2 bad command line.\n";
}

namespace {

// Whether `ids` can be the identifier kind of this format. An empty string fits no format, so the
// default has to be filled in before the call.
bool known_ids(NetworkFormat format, const std::string& ids) {
  static const std::vector<std::string> biogrid = {"uniprot", "symbol", "systematic", "entrez",
                                                   "biogrid"};
  switch (format) {
    case NetworkFormat::biogrid:
      return std::find(biogrid.begin(), biogrid.end(), ids) != biogrid.end();
    case NetworkFormat::string:
      return ids == "string" || ids == "full";
    case NetworkFormat::mitab:
      // Any database prefix is accepted rather than a fixed list. The characters refused are
      // blanks and those PSI-MI TAB uses as separators: a tab between columns, '|' between
      // identifiers and ':' after the prefix, so no prefix could contain them.
      return !ids.empty() && ids.find_first_of(":|\t ") == std::string::npos;
    case NetworkFormat::none:
    case NetworkFormat::plain:
      break;
  }
  return false;
}

// Each name returned for biogrid, mitab and string is one known_ids() accepts, so leaving out
// --ids passes the test in check(). Keep the two functions in step.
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

// A number as %g writes it (0.7, 700).
std::string short_text(double value) {
  // %g gives at most six significant digits, so even a text such as -1.23457e-308 fits with room
  // to spare.
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Checks the options against the command; empty when they fit.
std::string check(PrepOptions& o) {
  // The file count is tested first and for every command, so a missing FILE is reported before any
  // fault in the options.
  const std::string files = file_count_error(o.files, 1, SIZE_MAX, "FILE...");
  if (!files.empty()) return files;
  if (o.command == "ids") {
    if (o.input == IdsInput::none) return "ids needs --input network|scores|gaf";
    if (o.map.empty()) return "ids needs --mapping FILE";
    // --type and --source name the kind of mapping file they belong to.
    if (!o.map_type.empty() && o.map_format == MapFormat::two_column) o.map_format = MapFormat::idmapping;
    // Since --type has been looked at first, giving both --type and --source without --map-format
    // leaves idmapping chosen; this line then does nothing and the --source test below reports the
    // conflict.
    if (!o.map_source.empty() && o.map_format == MapFormat::two_column) o.map_format = MapFormat::aliases;
    // The two sides differ in both wrong cases: idmapping without a type, and a type with another
    // format, as in --map-format aliases --type GeneID.
    if ((o.map_format == MapFormat::idmapping) != !o.map_type.empty()) {
      return "--type goes with --map-format idmapping, which needs it";
    }
    if (!o.map_source.empty() && o.map_format != MapFormat::aliases) {
      return "--source goes with --map-format aliases";
    }
    return "";
  }
  const bool network = o.command == "network";
  if (!network) {
    // Filled in before the search below, so only a list given by the user can lack a column.
    if (o.columns.empty()) o.columns = standard_columns();
    // Only the score column that will be used is required: "qseqid sseqid evalue" passes with
    // --evalue, but without it is refused for lacking bitscore.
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
    // min_score is tested for being present, not for its value, so --min-score 0 counts as given
    // here. `ids` is still as the user left it, because defaults are set only further down.
    if (!o.taxon.empty() || o.physical || o.min_score || !o.ids.empty()) {
      return "--format plain takes no --taxon, --physical, --min-score or --ids";
    }
    return "";
  }
  if (o.physical && o.format == NetworkFormat::string) return "--physical applies to biogrid and mitab";
  if (o.min_score && o.format != NetworkFormat::string) return "--min-score applies to string";
  if (o.min_score && *o.min_score < 1) {
    // Every combined score is at least 0, so such a threshold keeps every link.
    const std::string given = short_text(*o.min_score);
    // For 0.7 the message suggests 700. The product goes through %g as well, which rounds away any
    // tiny binary error of the multiplication.
    return "--min-score " + given +
           " is below 1, but STRING's combined scores run from 0 to 1000 (400 is medium confidence, 700 "
           "high): for " + given + " on a 0-1 scale, give --min-score " + short_text(*o.min_score * 1000);
  }
  // The taxon stays text, and only its characters are checked. An empty one means no restriction.
  if (!o.taxon.empty() && o.taxon.find_first_not_of("0123456789") != std::string::npos) {
    return "--taxon needs a taxon number, such as 9606";
  }
  // This must come before known_ids(), which refuses an empty string for every format.
  if (o.ids.empty()) o.ids = default_ids(o.format);
  if (!known_ids(o.format, o.ids)) return "--ids " + o.ids + " does not fit this format";
  return "";
}

// The value of --columns: names separated by blanks or commas.
std::string read_columns(PrepOptions& o, const std::string&, const std::string& value) {
  // `names` holds views of this copy, so the copy has to live until assign() below has turned them
  // into strings of their own.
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

// Shares its signature with the other read_ functions, as the option table needs: a returned text
// refuses the value, an empty one accepts it. The unnamed parameter is the option's spelling,
// which only read_min_score() uses.
std::string read_format(PrepOptions& o, const std::string&, const std::string& value) {
  if (value == "biogrid") {
    o.format = NetworkFormat::biogrid;
  } else if (value == "mitab") {
    o.format = NetworkFormat::mitab;
  } else if (value == "string") {
    o.format = NetworkFormat::string;
  } else if (value == "plain") {
    o.format = NetworkFormat::plain;
  } else {
    return "unknown format " + value + " (biogrid, mitab, string or plain)";
  }
  return "";
}

std::string read_input(PrepOptions& o, const std::string&, const std::string& value) {
  if (value == "network") {
    o.input = IdsInput::network;
  } else if (value == "scores") {
    o.input = IdsInput::scores;
  } else if (value == "gaf") {
    o.input = IdsInput::gaf;
  } else {
    return "unknown input kind " + value + " (network, scores or gaf)";
  }
  return "";
}

std::string read_map_format(PrepOptions& o, const std::string&, const std::string& value) {
  if (value == "two-column") {
    o.map_format = MapFormat::two_column;
  } else if (value == "idmapping") {
    o.map_format = MapFormat::idmapping;
  } else if (value == "aliases") {
    o.map_format = MapFormat::aliases;
  } else {
    return "unknown mapping format " + value + " (two-column, idmapping or aliases)";
  }
  return "";
}

std::string read_ambiguous(PrepOptions& o, const std::string&, const std::string& value) {
  if (value != "drop" && value != "first") return "--ambiguous takes drop or first";
  // Assigned for both words, so drop sets the field to false instead of relying on its default.
  o.keep_first = value == "first";
  return "";
}

std::string read_min_score(PrepOptions& o, const std::string& spelling, const std::string& value) {
  double score = 0;
  // Any sign is let through here, because the range is judged in check(), where the format is
  // known and the message can explain the scale.
  std::string error = read_number_option(spelling, value, NumberSign::any, score);
  // Set only on success, so a min_score that holds a value means a number was given and read.
  if (error.empty()) o.min_score = score;
  return error;
}

}  // namespace

// An option shared by several commands, such as --output or --drop-isoforms, is listed under each
// of them. A new option needs an entry for every command that takes it, and a line in
// prep_usage().
ScannedArgs parse_prep_args(const std::vector<std::string>& args, PrepOptions& options) {
  const std::vector<Command<PrepOptions>> commands = {
      {"scores",
       {
           text("output", 'o', &PrepOptions::output),
           flag("evalue", 0, &PrepOptions::evalue),
           custom("columns", 0, OptionValue::required, read_columns),
           flag("keep-ids", 0, &PrepOptions::keep_ids),
           flag("drop-isoforms", 0, &PrepOptions::drop_isoforms),
       }},
      {"network",
       {
           text("output", 'o', &PrepOptions::output),
           custom("format", 0, OptionValue::required, read_format),
           text("taxon", 0, &PrepOptions::taxon),
           flag("physical", 0, &PrepOptions::physical),
           custom("min-score", 0, OptionValue::required, read_min_score),
           text("ids", 0, &PrepOptions::ids),
           flag("drop-isoforms", 0, &PrepOptions::drop_isoforms),
       }},
      {"ids",
       {
           text("output", 'o', &PrepOptions::output),
           custom("input", 0, OptionValue::required, read_input),
           text("mapping", 0, &PrepOptions::map),
           custom("map-format", 0, OptionValue::required, read_map_format),
           text("type", 0, &PrepOptions::map_type),
           text("source", 0, &PrepOptions::map_source),
           flag("reverse", 0, &PrepOptions::reverse),
           custom("ambiguous", 0, OptionValue::required, read_ambiguous),
           flag("keep-unmapped", 0, &PrepOptions::keep_unmapped),
       }},
  };
  ScannedArgs scanned = read_command_args(args, commands, options);
  // The command and files are copied even after a failed scan; the checks below are skipped then,
  // which also keeps the scanner's own error from being overwritten.
  options.command = scanned.command;
  options.files = scanned.positionals;
  if (scanned.error.empty()) scanned.error = check(options);
  if (scanned.error.empty()) {
    std::vector<std::string> inputs = options.files;
    // The mapping file may be "-" too, and standard input can be read only once, so it is tested
    // together with the input files.
    if (!options.map.empty()) inputs.push_back(options.map);
    scanned.error = standard_input_error(inputs);
  }
  // From here on an empty name alone stands for standard output, which is the form OutputTarget
  // expects.
  if (options.output == "-") options.output.clear();
  return scanned;
}

}  // namespace meridox::prep
