// meridox-refine: improves an alignment of two interaction networks by local search.
#include "refine/refine_run.hpp"

int main(int argc, char** argv) { return meridox::refine::run_refine(argc, argv); }
