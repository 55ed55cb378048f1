// The command line of meridox-prep.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/option_scanner.hpp"

namespace meridox::prep {

enum class NetworkFormat { none, biogrid, mitab, string, plain };

// The mapping files of meridox-prep ids.
enum class MapFormat {
  two_column,  // FROM TO a line
  idmapping,   // UniProt's idmapping.dat: ACCESSION TYPE ID
  aliases      // STRING's protein.aliases: STRING_ID ALIAS SOURCES
};

// The files meridox-prep ids renames the proteins of.
enum class IdsInput { none, network, scores, gaf };

struct PrepOptions {
  std::string command;              // "scores", "network" or "ids"
  std::vector<std::string> files;   // input files ("-": standard input)
  std::string output;               // -o: the file to write; empty (or "-" given): standard output
  bool drop_isoforms = false;       // --drop-isoforms: P12345-2 and P12345-PRO_1 as P12345
  // scores
  std::vector<std::string> columns; // column names of the tabular format
  bool evalue = false;              // -log10(E) instead of the bit score
  bool keep_ids = false;            // keep FASTA-style ids and STRING's taxon prefix
  // network
  NetworkFormat format = NetworkFormat::none;
  std::string taxon;                // --taxon: both interactors of this organism
  bool physical = false;            // --physical
  std::optional<double> min_score;  // --min-score (STRING combined score)
  std::string ids;                  // --ids: which identifier to write
  // ids
  IdsInput input = IdsInput::none;  // --input: the kind of file renamed
  std::string map;                  // --mapping: the mapping file
  MapFormat map_format = MapFormat::two_column;  // --map-format
  std::string map_type;             // --type: idmapping.dat's identifier type
  std::string map_source;           // --source: protein.aliases' source (empty: any)
  bool reverse = false;             // --reverse: map the other way
  bool keep_first = false;          // --ambiguous first: the first target of a name
  bool keep_unmapped = false;       // --keep-unmapped: names without a mapping stay
};

// The columns of BLAST+ and DIAMOND tabular output (outfmt 6) by default.
const std::vector<std::string>& standard_columns();

std::string prep_usage();

// Reads the arguments after the program's name (the command first) into
// `options`, in the grammar of common/option_scanner.hpp; the result's error is
// set on a bad command line.
ScannedArgs parse_prep_args(const std::vector<std::string>& args, PrepOptions& options);

}  // namespace meridox::prep
