// meridox-multi's flow: read the manifest, align the pairs it gives no
// alignment for, read every input, link, merge, write.
#pragma once

namespace meridox::multi {

// Runs the program; returns its exit status.
int run_multi(int argc, char** argv);

}  // namespace meridox::multi
