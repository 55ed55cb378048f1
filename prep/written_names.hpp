// The names meridox-prep may write. Every reader of meridox's files splits
// lines at white space (blank, tab, vertical tab, form feed, carriage
// return) and refuses a NUL byte in a name, so a name holding one of these
// would come back as two names, or not at all; the converters refuse it,
// naming the input line, rather than write a file their readers misread.
#pragma once

#include <string>
#include <string_view>

namespace meridox::prep {

// Why `name` cannot be written: "the name 'A\vB' holds a vertical tab, ...";
// empty when it can.
std::string name_problem(std::string_view name);

// The same, and a first name that begins with '#' (a network line the
// readers refuse as a comment) for the first name of a network line.
std::string first_name_problem(std::string_view name);

}  // namespace meridox::prep
