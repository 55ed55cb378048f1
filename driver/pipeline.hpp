// The whole run of meridox, stage by stage, in its fixed order.
#pragma once

// Runs meridox with the given command line; returns the exit status.
int run_meridox(int argc, char** argv);
