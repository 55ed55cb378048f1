// Reading the two networks of a run into the run state.
#pragma once

#include <string>

// A network file of the command line, and where its text is read from.
struct NetworkSource {
  std::string path;       // as given: named in messages
  std::string read_from;  // a copy of it to read instead (a pipe's text); empty: the path
};

// Reads network A and network B into A and B, and sets nodesA, nodesB, sizeA
// and sizeB from them.
void load_networks(const NetworkSource& a, const NetworkSource& b);

// Registers every protein of A, then of B, in allnodes, recording the
// allnodes ids in gg1 and gg2. A label present in both networks gets one id.
void register_all_proteins();
