// Error reporting shared by every program of the project.
//
// Messages go to standard error as "<program>: <text>"; standard output is
// left to the run's own progress lines.
#pragma once

#include <string>
#include <string_view>

namespace meridox {

// Name put in front of every message ("meridox" unless a program says otherwise).
void set_program_name(std::string_view name);
const std::string& program_name();

// Prints "<program>: <message>" on standard error.
void warn(std::string_view message);

// Prints "<program>: <message>" on standard error and ends the process with `status`.
[[noreturn]] void fail(std::string_view message, int status = 1);

}  // namespace meridox
