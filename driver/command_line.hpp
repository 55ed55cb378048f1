// The command line of meridox: options, file arguments, usage and version.
#pragma once

#include <string>
#include <vector>

#include "common/option_scanner.hpp"

// What the command line asks for. Empty strings mean "not given".
struct RunOptions {
  std::vector<std::string> files;  // NETWORK_A NETWORK_B SCORES [ANNOTATIONS], extras ignored
  std::string workdir;             // -C/--workdir: folder of the run's own files
  std::string ontology;            // --ontology: instead of gene_ontology.1_2.obo
  std::string associations;        // --associations: instead of intact.gene_assocs.txt
  std::string finder;              // --finder: the community finder to run
  bool quiet = false;              // -q/--quiet: no progress lines
  bool recompute = false;          // --recompute-communities: run the finder again
  bool report = false;             // --report[=FILE]: the coverage report
  std::string report_file;         // its FILE; empty: standard error

  // The function mode: a fourth file argument is present.
  bool function_mode() const { return files.size() > 3; }
  // The ontology and association files the function mode reads.
  std::string ontology_path() const;
  std::string associations_path() const;
};

// The usage text, ending with a newline.
std::string usage_text();

// Reads the arguments after the program's name into `options`, in the
// grammar of common/option_scanner.hpp; the result's error is set on a bad
// command line (fewer than three files included).
meridox::ScannedArgs parse_run_options(const std::vector<std::string>& args,
                                       RunOptions& options);

// Handles the command line: prints the help or the version, or the two lines
// of a bad command line. Returns -1 when the run should go on (with `options`
// filled), or the exit status to end with.
int handle_command_line(int argc, char** argv, RunOptions& options);
