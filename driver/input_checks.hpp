// The checks made on the input files before the first stage runs, so that a
// run that cannot read one of them stops before any work and writes nothing.
#pragma once

#include <string>

#include "driver/command_line.hpp"

// Ends the run with "cannot open FILE: REASON" (status 1) unless every input
// file the run will read can be opened: the files named on the command line
// and, in the function mode, the ontology and association files; for these
// two, when the command line did not name them (`*_named` false), the message
// names the option that does, and for the ontology that a fourth file
// argument chose the function mode. A ZIP archive among them (told by its
// first bytes, for regular files) is refused with the advice to unpack it.
void check_inputs_readable(const RunOptions& options, bool ontology_named,
                           bool associations_named);

// " (the function mode's default WHAT, looked for in the working folder;
// OPTION FILE names another)" for a default file of the function mode, "" for
// one the command line named.
std::string function_default_hint(bool named, const char* what, const char* option);
