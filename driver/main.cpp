// meridox: aligns two protein-protein interaction networks.
#include "driver/pipeline.hpp"

int main(int argc, char** argv) { return run_meridox(argc, argv); }
