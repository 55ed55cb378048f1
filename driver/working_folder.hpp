// The working folder of a run (-C): where the communities files, the finder's
// scratch folders and the result files live. Input paths are given relative to
// the folder meridox was started in, so they are made absolute before the run
// moves into its working folder.
#pragma once

#include "driver/command_line.hpp"

// With a working folder given, makes every relative path of `options` (inputs,
// ontology, associations, finder, report) absolute against the current folder, and
// points the default ontology and association files into the working folder.
// Without one, changes nothing.
void anchor_paths(RunOptions& options);

// Makes the working folder (with its parents) when it is missing, moves into
// it and makes sure a file can be written there. Ends the run with status 1
// when any of these fails. An empty name means the current folder, which is
// only checked.
void enter_working_folder(const std::string& folder);
