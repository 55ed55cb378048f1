// The command line of meridox-multi.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "multi/candidate_links.hpp"
#include "multi/class_merging.hpp"

namespace meridox::multi {

struct MultiOptions {
  std::string manifest;        // the manifest file
  std::string output;          // -o: the classes file
  std::string edges;           // --edges: conserved interactions between classes ("" for none)
  std::string work;            // --work: folder of the pairwise runs ("" for OUTPUT.pairs)
  std::string meridox;         // --meridox: the aligner to run ("" for the one beside this program)
  int threads = 2;             // --threads: threads and pairwise runs at once
  LinkSettings links;          // --ratio, --aligned-bonus, --topology-weight, --sequence-only
  MergeSettings merge;         // --triangle-weight, --class-support, --paralog-support,
                               // --min-link, --min-class-share, --no-paralogs
  bool quiet = false;          // -q: no progress lines
  bool help = false;           // -h: print the usage
  bool version = false;        // --version
};

std::string multi_usage();

// The options of `args` (the arguments after the program name), or nothing
// with `error` set.
std::optional<MultiOptions> parse_multi_args(const std::vector<std::string>& args,
                                             std::string& error);

}  // namespace meridox::multi
