// Removing the finder's hidden output folder when it is stopped by SIGINT or
// SIGTERM, so that an interrupted run leaves nothing behind.
//
// The two signals are blocked in every thread and awaited by a thread of
// their own, which may remove a folder tree (a signal handler may not). It
// removes the registered folder, then ends the process by the same signal, as
// if the signal had not been caught.
#pragma once

#include <functional>
#include <string>

namespace finder::interrupts {

// Starts waiting for the signals; call once, before any other thread starts.
void remove_on_interrupt();

// Sets the folder to remove on a signal.
void set_folder_to_remove(const std::string& folder);

// Runs `create`, which makes a folder and returns its path (empty when it
// could not), while no signal can be handled, and sets that folder to remove
// on a signal: a signal never finds the folder made but not yet registered.
// False when `create` made nothing.
bool create_folder_to_remove(const std::function<std::string()>& create);

// Runs `rename` (which puts the folder in place) while no signal can remove
// the folder; once it returns true, a signal removes nothing any more.
bool commit_folder(const std::function<bool()>& rename);

}  // namespace finder::interrupts
