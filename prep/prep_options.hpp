// The command line of meridox-prep.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/option_scanner.hpp"

namespace meridox::prep {

enum class NetworkFormat { none, biogrid, mitab, string };

struct PrepOptions {
  std::string command;              // "scores" or "network"
  std::vector<std::string> files;   // input files
  // scores
  std::vector<std::string> columns; // column names of the tabular format
  bool evalue = false;              // -log10(E) instead of the bit score
  bool keep_ids = false;            // keep FASTA-style ids whole
  // network
  NetworkFormat format = NetworkFormat::none;
  std::string taxon;                // --taxon: both interactors of this organism
  bool physical = false;            // --physical
  std::optional<double> min_score;  // --min-score (STRING combined score)
  std::string ids;                  // --ids: which identifier to write
};

// The columns of BLAST+ and DIAMOND tabular output (outfmt 6) by default.
const std::vector<std::string>& standard_columns();

std::string prep_usage();

// Reads the arguments after the program's name (the command first) into
// `options`, in the grammar of common/option_scanner.hpp; the result's error is
// set on a bad command line.
ScannedArgs parse_prep_args(const std::vector<std::string>& args, PrepOptions& options);

}  // namespace meridox::prep
