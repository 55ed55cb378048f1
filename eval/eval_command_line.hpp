// Command line and flow of meridox-eval.
#pragma once

#include <string>
#include <vector>

#include "common/option_scanner.hpp"

namespace meridox::eval {

struct EvalOptions {
  std::string network_a;     // network file of A
  std::string network_b;     // network file of B
  std::string aligned;       // aligned pairs file
  std::string truth;         // file of true pairs; empty when not given
  std::string annotations;   // protein-to-GO annotation file; empty when not given
  std::string graphml;       // where to write the aligned network as GraphML; empty: nowhere
  std::string svg;           // where to draw the largest conserved subgraph; empty: nowhere
  std::string html;          // --html: where to write the report page; empty: nowhere
  std::string labels;        // --labels: display names of the proteins (with --html)
  std::string classes;       // --classes: protein classes to measure instead of an alignment
  std::string groups;        // --groups: the true group of every protein (with --classes)
  bool json = false;         // print JSON instead of the table
};

// The usage text of meridox-eval.
std::string eval_usage();

// Reads the arguments after the program name into `options`, in the grammar
// of common/option_scanner.hpp; the result's error is set on a bad command line.
ScannedArgs parse_eval_args(const std::vector<std::string>& args, EvalOptions& options);

// The whole program: 0 on success, 1 on unreadable or inconsistent input,
// 2 on a bad command line.
int run_eval(int argc, char** argv);

}  // namespace meridox::eval
