// meridox-refine's flow: read the inputs, make the start one-to-one, search,
// write the result and report start against end.
#pragma once

namespace meridox::refine {

// Runs the program; returns its exit status.
int run_refine(int argc, char** argv);

}  // namespace meridox::refine
