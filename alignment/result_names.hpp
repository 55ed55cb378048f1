// The names of the two result files meridox writes into its working folder.
// meridox-multi reads the aligned pairs of each of its pairwise runs from the
// first.
#pragma once

namespace meridox {

// The aligned pairs: "LABEL_A\tLABEL_B\tSCORE" a line.
inline constexpr char kAlignedPairsFile[] = "net1_net2.meridox.nodes_algn.txt";
// The conserved interactions.
inline constexpr char kConservedEdgesFile[] = "net1_net2.meridox.edges_algn.txt";

}  // namespace meridox
