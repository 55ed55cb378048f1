// The files meridox-eval writes beside its table: the aligned network as
// GraphML (--graphml) and a picture of its largest conserved connected
// subgraph as SVG (--svg).
#pragma once

#include <string>

#include "network/label_pairs.hpp"
#include "network/interaction_network.hpp"

namespace meridox::eval {

// Writes whichever of the two files has a path; an empty path skips it. Ends
// the run with a message when a file cannot be written.
void write_pictures(const std::string& graphml_path, const std::string& svg_path, CGraph& a,
                    CGraph& b, const PairFileResult& aligned);

}  // namespace meridox::eval
