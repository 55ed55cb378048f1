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

// Prints "<program>: <message>" on standard error and ends the process with
// `status` (through the failure handler, when one is set).
[[noreturn]] void fail(std::string_view message, int status = 1);

// Takes over the end of the process in fail(): called with the status after
// the message is printed, it must not return (the fuzz targets throw, to go on
// with the next input). nullptr restores the plain exit.
using FailureHandler = void (*)(int status);
void set_failure_handler(FailureHandler handler);

// "cannot open PATH: REASON": the one wording of an input that cannot be opened.
std::string cannot_open_text(std::string_view path, std::string_view reason);

// Ends the process with "cannot open PATH: REASON" (status 1).
[[noreturn]] void fail_to_open(std::string_view path, std::string_view reason);

// Ends the process with "FILE:LINE: WHAT" (status 1): malformed input.
[[noreturn]] void fail_at(std::string_view file, long line, std::string_view what);

}  // namespace meridox
