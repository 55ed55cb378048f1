// meridox-prep network: interaction files to meridox's network format, two
// identifiers a line, each unordered pair once, in order of first appearance.
#pragma once

#include "prep/prep_options.hpp"

namespace meridox::prep {

// Reads every file of `options` and writes the network on standard output;
// counts what was left out on standard error. A malformed line ends the run
// with "FILE:LINE: ..." before anything is written.
void convert_network(const PrepOptions& options);

}  // namespace meridox::prep
