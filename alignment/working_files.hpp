// The names of the files meridox keeps in its working folder that other
// programs read or reset: meridox-multi reads the aligned pairs of each of
// its pairwise runs, and removes the communities files of a run whose inputs
// changed so that they are made again.
#pragma once

namespace meridox {

// The aligned pairs: "LABEL_A\tLABEL_B\tSCORE" a line.
inline constexpr char kAlignedPairsFile[] = "net1_net2.meridox.nodes_algn.txt";
// The conserved interactions.
inline constexpr char kConservedEdgesFile[] = "net1_net2.meridox.edges_algn.txt";
// The communities of network A and of network B, reused when present.
inline constexpr char kCommunitiesFileA[] = "Communities_net1.txt";
inline constexpr char kCommunitiesFileB[] = "Communities_net2.txt";

}  // namespace meridox
