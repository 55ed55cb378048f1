/*
 * Checks how lines of an interaction network become pairs of names, first on single strings and
 * then through a file. A line gives an interaction, is passed over silently, or carries a problem
 * text that refuses it. The file reader builds on an opened TextInput: it hands out pairs until a
 * refused line, then keeps an error with the label and line number. Later messages, such as the
 * one about two equal names, use the position where reading stopped.
 */
#include "common/network_lines.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/run_program.hpp"

using meridox::NetworkLine;
using meridox::split_network_line;

// What the shared rules make of single lines.
TEST(NetworkLines, SplitsOneLine) {
  // An empty problem with interaction false means a line that is skipped, not refused.
  struct Case {
    std::string line;
    bool interaction;
    std::string name1, name2, problem;
  };
  const std::string comment =
      "a comment line (it begins with '#'), but network files have none; "
      "'meridox-prep network --format plain' drops such lines";
  // A '#' matters at the start of the first token and when a second token follows: "#P1 P2" is
  // refused, "#header" is skipped, and "P1 #P2" is a normal pair. The explicit length 8 keeps the
  // NUL and what follows it in the string.
  const Case cases[] = {
      {"P1 P2\n", true, "P1", "P2", ""},
      {"\tP1  P2 0.7 extra\r\n", true, "P1", "P2", ""},
      {"P1 P1", true, "P1", "P1", ""},
      {"P1\n", false, "", "", ""},
      {"  \n", false, "", "", ""},
      {"# yeast interactions\n", false, "", "", comment},
      {"#P1 P2\n", false, "", "", comment},
      {"#header\n", false, "", "", ""},  // one token: no interaction, nothing to refuse
      {"P1 #P2\n", true, "P1", "#P2", ""},
      {std::string("P1 P\0 2\n", 8), false, "", "", "protein name holding a NUL byte"},
      {"P1 " + std::string(9, 'n'), false, "", "", "protein name longer than 8 characters"},
      {"P1 " + std::string(8, 'n'), true, "P1", std::string(8, 'n'), ""},
  };
  for (const Case& c : cases) {
    // The 8 is the longest name accepted: eight letters pass and nine are refused.
    const NetworkLine got = split_network_line(c.line, 8);
    EXPECT_EQ(got.interaction, c.interaction) << c.line;
    EXPECT_EQ(got.name1, c.name1) << c.line;
    EXPECT_EQ(got.name2, c.name2) << c.line;
    EXPECT_EQ(got.problem, c.problem) << c.line;
  }
  // Without the second argument, a name of 5000 characters is still accepted.
  EXPECT_TRUE(split_network_line("P1 " + std::string(5000, 'n')).interaction);
}

// A file: interactions in order, the first bad line stops the reading with
// file and line, and the refusal of two names told apart only by a '.'.
TEST(NetworkLines, ReadsAFileUpToItsFirstBadLine) {
  testing_support::TempDir dir;
  meridox::TextInput in;
  std::string error;
  const std::string path = dir.write("net.txt", "A B\n\nC\nB C x\n#x y\nD E\n").string();
  ASSERT_TRUE(meridox::NetworkLines::open(in, path, error));
  // The reader gets a short label instead of the temporary path, so the expected messages do not
  // depend on the directory.
  meridox::NetworkLines lines(in, "net.txt");
  std::string_view a, b;
  std::string read;
  while (lines.next(a, b)) read += std::string(a) + "-" + std::string(b) + ";";
  EXPECT_EQ(read, "A-B;B-C;");
  EXPECT_EQ(lines.error(),
            "net.txt:5: a comment line (it begins with '#'), but network files have none; "
            "'meridox-prep network --format plain' drops such lines");
  // The 5 is the line the reader has reached, while the 1 is the caller's argument for where the
  // other name stood.
  EXPECT_EQ(lines.same_name_error(".A", "A", 1),
            "net.txt:5: protein name .A and the name A of line 1 are one name to meridox (a "
            "leading '.' is not told apart); rename one");

  meridox::TextInput absent;
  EXPECT_FALSE(meridox::NetworkLines::open(absent, "no_such.txt", error));
  EXPECT_EQ(error, "cannot open no_such.txt: No such file or directory");
}
