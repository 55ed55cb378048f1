// The lines of a network file, as every network reader of the project reads
// them, with one set of messages.
//
// A line's first two whitespace-separated tokens name the two proteins of an
// interaction; anything after them is ignored, and a line of fewer than two
// tokens holds no interaction. The format has no header and no comment lines:
// a line whose first name begins with '#' is refused rather than read as an
// interaction of a protein called "#" (meridox-prep's plain format drops such
// lines). A name may not hold a NUL byte (it would print as a shorter name),
// and a reader may set a longest name.
//
// What the readers keep of the names (a self-interaction, a name told apart
// from another only by a leading '.') is theirs to decide; same_name_error()
// words the refusal of the latter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "common/text_input.hpp"

namespace meridox {

// What one line of a network file holds.
struct NetworkLine {
  bool interaction = false;       // the line names two proteins (name1, name2)
  std::string_view name1, name2;  // the first two tokens, when it does
  std::string problem;            // why the line cannot be read; empty when it can
};

// No limit on a name's length.
constexpr std::size_t kAnyNameLength = std::string_view::npos;

// Splits one line. A line with a problem names no interaction; names longer
// than `max_name` are a problem.
NetworkLine split_network_line(std::string_view line, std::size_t max_name = kAnyNameLength);

class NetworkLines {
 public:
  // Reads the lines of `in`, which must stay open while this object is used;
  // `name` names the input in messages.
  NetworkLines(TextInput& in, std::string name, std::size_t max_name = kAnyNameLength)
      : in_(in), name_(std::move(name)), max_name_(max_name) {}

  // Opens `path` into `in`; false, with `error` set to "cannot open PATH:
  // REASON", when it cannot be opened.
  static bool open(TextInput& in, const std::string& path, std::string& error);

  // Reads on to the next line that names an interaction and sets the two
  // names (valid until the next call). False at the end of the input, and on
  // a line that cannot be read: error() is then "FILE:LINE: what is wrong".
  bool next(std::string_view& name1, std::string_view& name2);
  // Why the reading stopped early; empty when it reached the end of the input.
  const std::string& error() const { return error_; }

  // The first line that names an interaction.
  struct FirstLine {
    long line = 0;
    std::string name1, name2;
  };
  // Once the input is read: the first interaction line when it may be a
  // header, that is when neither of its names stands on any other line (a
  // repeat of the same interaction, in either order, is another line) and
  // another interaction line follows; nullptr otherwise. This is the test of
  // 'meridox-prep network --format plain'.
  const FirstLine* lone_first_line() const {
    return first_state_ == FirstState::alone && more_lines_ ? &first_ : nullptr;
  }
  // Line number (from 1) of the last line read.
  long line() const { return in_.line(); }

  // "FILE:LINE: protein name NAME and the name FIRST of line FIRST_LINE are
  // one name to meridox ...": for a name of the current line that the
  // reader's index cannot tell from a name met before.
  std::string same_name_error(std::string_view name, std::string_view first,
                              long first_line) const;

 private:
  std::string at_line(std::string_view what) const;

  // Follows the first line's names through the later lines.
  void watch_first_line(std::string_view name1, std::string_view name2);

  TextInput& in_;
  std::string name_;
  std::size_t max_name_;
  std::string error_;
  enum class FirstState { unread, alone, named_again };
  FirstState first_state_ = FirstState::unread;
  FirstLine first_;
  bool more_lines_ = false;  // an interaction line follows the first
};

}  // namespace meridox
