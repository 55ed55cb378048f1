// Removing a process's temporary files when it is stopped by SIGINT or SIGTERM,
// or ends through exit() (a failure's message) while they are registered.
//
// Files are registered in a fixed table that a signal handler may read: the
// handler unlinks every registered path, then ends the process by the same
// signal, as if it had not been caught. A signal that was ignored when the
// first file was registered stays ignored. Registering and unregistering are
// for one thread at a time; the handler may run at any moment in between.
#pragma once

#include <string>

namespace meridox {

// Registers `path` for removal on a signal and returns its slot, or -1 when
// the table is full or the path too long (the file is then left behind).
int remove_on_signal(const std::string& path);

// Forgets the slot returned by remove_on_signal (nothing happens for -1).
void keep_on_signal(int slot);

}  // namespace meridox
