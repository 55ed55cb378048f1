// The command line of meridox: usage, version, and the checks made before the
// first stage runs.
#pragma once

#include <string>

// The usage text, ending with a newline.
std::string usage_text();

// Handles --help, -h and --version (as the only argument) and a missing file
// argument. Returns -1 when the run should go on, or the exit status to end with.
int handle_command_line(int argc, char** argv);

// Ends the run with "cannot open FILE: REASON" (status 1) unless every input
// file the run will read can be opened: the files named on the command line
// and, in the function mode, the ontology and association files of the
// working directory. Nothing is written before this check.
void check_inputs_readable(int argc, char** argv);
