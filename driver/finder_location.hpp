// Which community finder a run starts for a missing communities file.
#pragma once

#include <string>

#include "driver/command_line.hpp"

// The finder to run, called from inside the working folder: the --finder path
// when given; else "./CFinder_commandline" when the working folder holds one;
// else the CFinder_commandline installed beside this program when there is
// one; else "./CFinder_commandline" all the same (its start then fails and is
// reported as a missing finder).
std::string choose_finder(const RunOptions& options);
