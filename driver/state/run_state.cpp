#include "driver/state/run_state.hpp"

double percentile = 0.85;
const char ontology_file[22] = "gene_ontology.1_2.obo";
const char gene_association_file[23] = "intact.gene_assocs.txt";
CNodes* nodesA = nullptr;
CNodes* nodesB = nullptr;
int32_t sizeA = 0;
int32_t sizeB = 0;
std::vector<double> AA;
std::vector<double> BB;
PairScores AB;
double MaxScore = 0.0;
double theta = 0.0;
int32_t done1 = 0;
int32_t done2 = 0;
char communities_fn1[128] = "";
char communities_fn2[128] = "";
double initial_val = 0.0;

// Defined in this order so that they are built in this order and destroyed in
// the reverse one.
CNodes allnodes;
COntology_RW Ont;
CGraph A;
CGraph B;
std::vector<IdList> grs1;
std::vector<IdList> grs2;
IdList mark1;
IdList mark2;
IdList gg1;
IdList gg2;
IdList core_g1;
IdList core_g2;
IdList gr1;
IdList gr2;
IdList aln1;
IdList aln2;
std::vector<double> score;
std::vector<double> scores;
