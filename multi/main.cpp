// meridox-multi: protein classes across the interaction networks of several species.
#include "multi/multi_run.hpp"

int main(int argc, char** argv) { return meridox::multi::run_multi(argc, argv); }
