/*
 * Turns the lines of a text input into pairs of names. next() hands each line to
 * split_network_line, passes over those without an interaction, stops at one that has a problem,
 * and shows each pair it returns to watch_first_line. That builds up the state from which
 * lone_first_line() answers, so its answer holds only once next() has been called until it returns
 * false.
 */
#include "common/network_lines.hpp"

#include "common/diagnostics.hpp"

namespace meridox {

namespace {

// Why `name` cannot be a protein's name, or "" when it can.
std::string name_problem(std::string_view name, std::size_t max_name) {
  if (name.size() > max_name) {
    return "protein name longer than " + std::to_string(max_name) + " characters";
  }
  if (name.find('\0') != std::string_view::npos) return "protein name holding a NUL byte";
  return {};
}

}  // namespace

NetworkLine split_network_line(std::string_view line, std::size_t max_name) {
  NetworkLine result;
  Tokens tokens(line);
  std::string_view name1, name2;
  if (!tokens.next(name1) || !tokens.next(name2)) return result;
  if (name1.front() == '#') {
    result.problem =
        "a comment line (it begins with '#'), but network files have none; "
        "'meridox-prep network --format plain' drops such lines";
    return result;
  }
  result.problem = name_problem(name1, max_name);
  if (result.problem.empty()) result.problem = name_problem(name2, max_name);
  if (!result.problem.empty()) return result;
  result.interaction = true;
  result.name1 = name1;
  result.name2 = name2;
  return result;
}

bool NetworkLines::open(TextInput& in, const std::string& path, std::string& error) {
  if (in.open(path)) return true;
  error = cannot_open_text(path, in.error());
  return false;
}

bool NetworkLines::next(std::string_view& name1, std::string_view& name2) {
  std::string_view text;
  while (in_.next_line(text)) {
    NetworkLine line = split_network_line(text, max_name_);
    // The problem is tested first, since a line with one also has interaction false and would
    // otherwise be skipped in silence.
    if (!line.problem.empty()) {
      error_ = at_line(line.problem);
      return false;
    }
    if (!line.interaction) continue;
    name1 = line.name1;
    name2 = line.name2;
    watch_first_line(name1, name2);
    return true;
  }
  return false;
}

void NetworkLines::watch_first_line(std::string_view name1, std::string_view name2) {
  if (first_state_ == FirstState::unread) {
    first_state_ = FirstState::alone;
    // The first pair is copied into strings because the views last only until the next read.
    first_ = {in_.line(), std::string(name1), std::string(name2)};
    return;
  }
  more_lines_ = true;
  // named_again is final. After a first line "A B", either "C A" or "B A" leads to it, while "C D"
  // keeps the state at alone.
  if (first_state_ == FirstState::alone &&
      (name1 == first_.name1 || name1 == first_.name2 || name2 == first_.name1 ||
       name2 == first_.name2)) {
    first_state_ = FirstState::named_again;
  }
}

std::string NetworkLines::same_name_error(std::string_view name, std::string_view first,
                                          long first_line) const {
  return at_line("protein name " + std::string(name) + " and the name " + std::string(first) +
                 " of line " + std::to_string(first_line) +
                 " are one name to meridox (a leading '.' is not told apart); rename one");
}

std::string NetworkLines::at_line(std::string_view what) const {
  return name_ + ":" + std::to_string(in_.line()) + ": " + std::string(what);
}

}  // namespace meridox
