// Starting outside programs as child processes and waiting for them.
//
// Standard output is flushed before every child starts, so the run's own lines
// and the child's lines appear in the order they were produced even when
// output goes to a file or a pipe. Children inherit standard output and error.
#pragma once

#include <string>
#include <vector>

struct ChildOutcome {
  bool started = false;   // the program could be started at all
  std::string error;      // why it could not be started (when !started)
  int status = -1;        // exit status, or 128 + signal number; -1 when not started
};

// Runs `program` with the argument list `args` (argv[0] is `program` itself),
// never through a shell, and waits for it to end. The child's environment is
// this process's, with the "NAME=VALUE" entries of `extra_environment` added
// (replacing those of the same names).
ChildOutcome run_child(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& extra_environment = {});
