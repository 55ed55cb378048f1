// The finder program end to end: the aligner's way of calling it, the output
// folder's bytes, the time cap, and the command-line and file errors.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::run_program;
using testing_support::TempDir;

// The tests start this binary as a separate process inside a fresh TempDir, so they see only what
// a caller sees: exit status, both output streams and the files left behind. The statuses they pin
// are 0 for success, 1 for file errors, 2 for command-line errors and 3 for a search cut by its
// limit.
const std::string kFinder = CFINDER_COMMANDLINE_BIN;

// Two 4-cliques sharing an edge, a separate triangle, a pendant and noise lines.
const char* kNetwork =
    "A B\nA C\nA D\nB C\nB D\nC D\nC E\nC F\nD E\nD F\nE F\n"
    "X Y\nY Z\nZ X\nF G\nG G\nB A 0.9\n\nlonely\n";

// Names of the entries of `dir`, sorted.
std::vector<std::string> entries(const fs::path& dir) {
  // Directory iteration has no fixed order, so the names are sorted before comparing. Names
  // starting with a dot are listed too, which lets the tests notice a leftover hidden folder. A
  // missing `dir` throws.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A B C D and C D E F share two proteins. That is k-1 for k=3, so they merge there, but k=4 needs
// three shared, so they stay apart. G touches only F and itself, hence is in no triangle, and the
// repeated B A and the one-name line change nothing.
TEST(FinderProgram, WritesEveryKAsTheAlignerCallsIt) {
  TempDir dir;
  dir.write("net.txt", kNetwork);
  auto r = run_program(kFinder, {"-i", "net.txt", "-t", "1", "-o", "CFinder_net1"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // The exact listing also proves that no temporary folder stays beside the result.
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"CFinder_net1", "net.txt"}));
  EXPECT_EQ(entries(dir.path() / "CFinder_net1"), (std::vector<std::string>{"k=3", "k=4"}));
  EXPECT_EQ(dir.read("CFinder_net1/k=3/communities"),
            "# 3-clique communities: a label, then the member proteins\n"
            "0: A B C D E F \n"
            "1: X Y Z \n");
  EXPECT_EQ(dir.read("CFinder_net1/k=4/communities"),
            "# 4-clique communities: a label, then the member proteins\n"
            "0: A B C D \n"
            "1: C D E F \n");
}

TEST(FinderProgram, OptionsInAnyOrderGiveTheSameBytes) {
  TempDir dir;
  dir.write("net.txt", kNetwork);
  ASSERT_EQ(run_program(kFinder, {"-i", "net.txt", "-t", "1", "-o", "one"}, dir.path()).status, 0);
  // Besides the order, this call differs by a trailing slash on the folder and by leaving out -t.
  ASSERT_EQ(run_program(kFinder, {"-o", "two/", "-i", "net.txt"}, dir.path()).status, 0);
  for (const char* k : {"k=3", "k=4"})
    EXPECT_EQ(dir.read(std::string("one/") + k + "/communities"),
              dir.read(std::string("two/") + k + "/communities"));
}

TEST(FinderProgram, NetworkWithoutTrianglesGivesAnEmptyFolder) {
  TempDir dir;
  dir.write("net.txt", "A B\nB C\nC D\n");
  auto r = run_program(kFinder, {"-i", "net.txt", "-t", "1", "-o", "out"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // The folder must exist even with no k to write, so a caller can tell "no communities" from a
  // failed run.
  EXPECT_TRUE(fs::is_directory(dir.path() / "out"));
  EXPECT_TRUE(entries(dir.path() / "out").empty());
}

// The complement of 8 disjoint triangles has 3^8 maximal cliques: enough work
// for any search around one protein to outlast a time cap of a nanosecond.
TEST(FinderProgram, ACutSearchIsReportedAndMarkedIncomplete) {
  // Proteins q0 to q23 fall into groups of three by a / 3. Only proteins of different groups
  // interact, so a maximal clique takes one from each of the 8 groups.
  std::string text;
  for (int a = 0; a < 24; ++a)
    for (int b = a + 1; b < 24; ++b)
      if (a / 3 != b / 3) text += "q" + std::to_string(a) + " q" + std::to_string(b) + "\n";
  TempDir dir;
  dir.write("net.txt", text);
  auto r = run_program(kFinder, {"-i", "net.txt", "-t", "0.000001", "-o", "out"}, dir.path());
  EXPECT_EQ(r.status, 3);
  // The message prints the limit as 1e-06 although it was given as 0.000001, so this text depends
  // on how the number is formatted.
  EXPECT_NE(r.err.find("CFinder_commandline: the work limit of -t 1e-06 per protein cut the clique "
                       "search"),
            std::string::npos) << r.err;
  EXPECT_NE(r.err.find(" q0"), std::string::npos) << r.err;
  // A cut run still delivers its folder; status 3 and the marker inside the file tell it from a
  // complete one. The check is fatal because the next line reads the file.
  ASSERT_TRUE(fs::exists(dir.path() / "out/k=3/communities"));
  EXPECT_NE(dir.read("out/k=3/communities").find("# incomplete"), std::string::npos);

  // Without the cap the same network is complete: one community of all 24 for
  // every k from 3 to 8.
  auto full = run_program(kFinder, {"-i", "net.txt", "-o", "full"}, dir.path());
  EXPECT_EQ(full.status, 0) << full.err;
  // Six folders, k=3 to k=8: no clique can be larger than the number of groups.
  EXPECT_EQ(entries(dir.path() / "full").size(), 6u);
  EXPECT_EQ(dir.read("full/k=8/communities").find("# incomplete"), std::string::npos);
}

// The limit is counted in work: a search it cuts is cut at the same place
// whether the machine is idle or both cores are kept busy.
TEST(FinderProgram, ACutSearchGivesTheSameCommunitiesUnderLoad) {
  // Ten groups of three, with further pairs dropped where a and b leave the same remainder by 5:
  // q0-q5 gives 15 % 5 = 0 and goes, q0-q3 gives 9 % 5 = 4 and stays.
  std::string text;
  for (int a = 0; a < 30; ++a)
    for (int b = a + 1; b < 30; ++b)
      if (a / 3 != b / 3 && (a * 7 + b * 3) % 5 != 0)
        text += "q" + std::to_string(a) + " q" + std::to_string(b) + "\n";
  TempDir dir;
  dir.write("net.txt", text);
  // The level names go into the text as well, so a k present in only one of the runs also shows as
  // a difference.
  auto communities = [&](const std::string& out) {
    std::string all;
    for (const std::string& level : entries(dir.path() / out))
      all += level + "\n" + dir.read(out + "/" + level + "/communities");
    return all;
  };
  // The list ends in -o on purpose: with_out() appends the folder as its value.
  const std::vector<std::string> args = {"-i", "net.txt", "-t", "0.00005", "-o"};
  auto with_out = [&](const std::string& out) {
    std::vector<std::string> a = args;
    a.push_back(out);
    return a;
  };
  auto idle = run_program(kFinder, with_out("idle"), dir.path());
  // Fatal, because two uncut runs would agree without showing anything about where a cut falls.
  ASSERT_EQ(idle.status, 3) << idle.err;
  std::vector<pid_t> busy;
  for (int k = 0; k < 2; ++k) {
    pid_t pid = fork();
    if (pid == 0) {
      // The child becomes an endless shell loop. If exec fails, _exit ends it at once, without
      // running the test program's own exit handlers.
      execl("/bin/sh", "sh", "-c", "while :; do :; done", (char*)nullptr);
      _exit(127);
    }
    busy.push_back(pid);
  }
  auto loaded = run_program(kFinder, with_out("loaded"), dir.path());
  // The loops never end by themselves, so they are killed and reaped before the results are
  // checked.
  for (pid_t pid : busy) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  EXPECT_EQ(loaded.status, 3);
  // This equality needs messages that do not name the output folder, since the two runs write to
  // different ones.
  EXPECT_EQ(loaded.err, idle.err);
  EXPECT_EQ(communities("loaded"), communities("idle"));
}

// Stopped by SIGINT or SIGTERM, the finder leaves no hidden folder behind.
TEST(FinderProgram, InterruptedRunLeavesNothing) {
  // Ten groups of four give 4^10 = 1,048,576 maximal cliques, work enough for the signal to arrive
  // during the run.
  std::string text;
  for (int a = 0; a < 40; ++a)
    for (int b = a + 1; b < 40; ++b)
      if (a / 4 != b / 4) text += "q" + std::to_string(a) + " q" + std::to_string(b) + "\n";
  for (int signal_number : {SIGINT, SIGTERM}) {
    TempDir dir;
    dir.write("net.txt", text);
    // Forked by hand because the test needs the pid while the finder is still running.
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      execl(kFinder.c_str(), kFinder.c_str(), "-i", "net.txt", "-o", "out", (char*)nullptr);
      _exit(127);
    }
    // Wait until the hidden folder exists, then stop the finder.
    bool started = false;
    // Polls about once a millisecond, for 2000 rounds at most, so a finder that never creates the
    // folder fails the test instead of hanging it.
    for (int k = 0; k < 2000 && !started; ++k) {
      for (const std::string& name : entries(dir.path())) started |= name.rfind(".out.partial-", 0) == 0;
      if (!started) usleep(1000);
    }
    kill(pid, signal_number);
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child runs; the call that reaps it fills `status`
    // and ends the loop.
    for (int k = 0; k < 10000 && waitpid(pid, &status, WNOHANG) == 0; ++k) usleep(1000);
    // If the loop already reaped the child, this call returns -1 and leaves `status` alone; only a
    // child still running gives 0.
    if (waitpid(pid, &status, WNOHANG) == 0) {  // still running: the signal was lost
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the finder did not stop on signal " << signal_number;
    }
    EXPECT_TRUE(started);
    // The finder must die of the signal itself; cleaning up and then exiting with a code would not
    // pass.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"net.txt"});
  }
}

TEST(FinderProgram, HelpDocumentsTheTimeCap) {
  TempDir dir;
  auto r = run_program(kFinder, {"--help"}, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("-t SECONDS"), std::string::npos);
  EXPECT_NE(r.out.find("around any one protein"), std::string::npos);
}

TEST(FinderProgram, ErrorsLeaveNoOutputFolder) {
  struct Case {
    std::vector<std::string> args;
    int status;
    // Only a part of the error text, searched for after the program-name prefix has been checked.
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, 2, "the network file is missing"},
      {{"-i", "net.txt"}, 2, "the output folder is missing"},
      {{"-i", "net.txt", "-o"}, 2, "option -o needs a value"},
      {{"-i", "net.txt", "-t", "-o", "out"}, 2, "option -t needs a number of 0 or more, not '-o'"},
      {{"-i", "net.txt", "-t", "-1", "-o", "out"}, 2, "option -t needs a number of 0 or more"},
      {{"-i", "net.txt", "-x", "-o", "out"}, 2, "unknown option -x"},
      {{"-i", "net.txt", "-o", "out", "extra"}, 2, "unexpected argument extra"},
      {{"-i", "net.txt", "-i", "net.txt", "-o", "out"}, 2, "option -i given twice"},
      {{"-i", "absent.txt", "-o", "out"}, 1, "cannot open absent.txt"},
      {{"-i", "folder", "-o", "out"}, 1, "cannot open folder: Is a directory"},
      {{"-i", "net.txt", "-o", "no/such/out"}, 1, "cannot create output folder no/such/out"},
      {{"-i", "net.txt", "-o", "taken"}, 1, "cannot create output folder taken: it already exists"},
      {{"-i", "net.txt", "-o", "net.txt"}, 1, "cannot create output folder net.txt"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("net.txt", kNetwork);
    // A folder with content under the name one case asks for: the run must refuse it and leave the
    // file in it unchanged.
    dir.write("taken/old", "kept\n");
    fs::create_directory(dir.path() / "folder");
    auto r = run_program(kFinder, c.args, dir.path());
    std::string what = "args:";
    for (const auto& a : c.args) what += " " + a;
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(r.err.rfind("CFinder_commandline: ", 0), 0u) << what << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << what << "\n" << r.err;
    // No `out` and no hidden folder may appear, whether the run failed on its arguments or on a
    // file.
    EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"folder", "net.txt", "taken"}))
        << what;
    EXPECT_EQ(dir.read("taken/old"), "kept\n");
  }
}

TEST(FinderProgram, UnwritableParentLeavesNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  dir.write("net.txt", kNetwork);
  fs::create_directory(dir.path() / "locked");
  // Without write permission nothing can be created inside; read permission stays so that
  // entries() can still list the folder.
  fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  auto r = run_program(kFinder, {"-i", "net.txt", "-o", "locked/out"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot create output folder locked/out"), std::string::npos) << r.err;
  EXPECT_TRUE(entries(dir.path() / "locked").empty());
}

}  // namespace
