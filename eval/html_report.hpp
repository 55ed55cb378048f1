// meridox-eval --html: the data of the alignment's report page
// (report/html_page.hpp draws it): the figures of the table, every aligned
// pair with its proteins' names, score, degrees and conserved interactions,
// and the conserved network's components for the interactive graph.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "eval/go_annotations.hpp"
#include "eval/report.hpp"
#include "network/interaction_network.hpp"
#include "network/label_pairs.hpp"
#include "report/display_names.hpp"

namespace meridox::eval {

// The graph offers the kMaxGraphComponents largest conserved components, one
// shown at a time; a component of more than kMaxGraphPairs pairs is cut to
// its densest part of that size (densest_part), and the page says so. The
// browser lays out the shown component each time (in time that grows with
// the square of its pairs), so the cut keeps a page quick to open.
constexpr std::size_t kMaxGraphPairs = 300;
constexpr std::size_t kMaxGraphComponents = 25;

struct AlignmentReport {
  CGraph* a = nullptr;  // non-const for its protein names
  CGraph* b = nullptr;
  const PairFileResult* aligned = nullptr;
  const Evaluation* evaluation = nullptr;
  const std::vector<IdPair>* truth = nullptr;          // with --truth
  const GoAnnotations* go = nullptr;                   // with --go
  const report::DisplayNames* names = nullptr;         // with --labels
  std::vector<std::string> files;                      // network A, network B, pairs
};

// The page's data as one JSON object.
std::string alignment_report_json(const AlignmentReport& r);

}  // namespace meridox::eval
