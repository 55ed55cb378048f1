// Reading the two networks of a run into the run state.
#pragma once

// Reads network A from pathA and network B from pathB into A and B, and sets
// nodesA, nodesB, sizeA and sizeB from them.
void load_networks(const char* pathA, const char* pathB);

// Registers every protein of A, then of B, in allnodes, recording the
// allnodes ids in gg1 and gg2. A label present in both networks gets one id.
void register_all_proteins();
