#include "common/child_process.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

extern char** environ;

namespace {

// This process's environment with the entries of `extra` added, replacing
// those of the same names; null-terminated, pointing into environ and `extra`.
std::vector<char*> environment_with(const std::vector<std::string>& extra) {
  std::vector<char*> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    bool replaced = false;
    for (const std::string& e : extra) {
      const std::size_t name = e.find('=');
      replaced = replaced || text.substr(0, text.find('=')) == std::string_view(e).substr(0, name);
    }
    if (!replaced) env.push_back(*entry);
  }
  for (const std::string& e : extra) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  return env;
}

// Starts the executable at `path` with the argument vector `argv` (argv[0]
// first) and the environment `extra` adds to, and waits for it.
ChildOutcome spawn_and_wait(const char* path, const std::vector<std::string>& argv,
                            const std::vector<std::string>& extra) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env = environment_with(extra);

  std::fflush(stdout);
  ChildOutcome outcome;
  pid_t pid = 0;
  int rc = posix_spawn(&pid, path, nullptr, nullptr, args.data(), env.data());
  if (rc != 0) {
    outcome.error = std::strerror(rc);
    return outcome;
  }
  outcome.started = true;
  int wstatus = 0;
  while (waitpid(pid, &wstatus, 0) < 0) {
    if (errno != EINTR) return outcome;
  }
  outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return outcome;
}

}  // namespace

ChildOutcome run_child(const std::string& program, const std::vector<std::string>& args,
                       const std::vector<std::string>& extra_environment) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  return spawn_and_wait(program.c_str(), argv, extra_environment);
}
