// meridox-prep's inputs and output: every compression as the real tools
// write it, standard input, -o, and STRING's taxon prefix in scores. The
// other programs recognise the compressions they do not decode and refuse
// them in one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/gzip_text.hpp"
#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::find_on_path;
using testing_support::gzip;
using testing_support::run_program;
using testing_support::TempDir;
using Args = std::vector<std::string>;

// STRING protein.links, plain.
const std::string kLinks = "protein1 protein2 combined_score\n"
                           "4932.YAL001C 4932.YAL002W 900\n"
                           "4932.YAL002W 4932.YBR003C 400\n";
const std::string kNetwork = "YAL001C\tYAL002W\nYAL002W\tYBR003C\n";

// outfmt 6 hits against STRING's sequences: ids with the taxon prefix.
std::string hit(const std::string& q, const std::string& s, const std::string& bits) {
  return q + "\t" + s + "\t42.5\t120\t60\t2\t1\t120\t3\t122\t1e-10\t" + bits + "\n";
}

struct Tool {
  const char* name;     // the program
  const char* suffix;   // of the files it writes
};
const Tool kTools[] = {{"gzip", ".gz"}, {"xz", ".xz"}, {"bzip2", ".bz2"}, {"zstd", ".zst"}};

// Writes `text` to NAME and NAME.SUFFIX compressed by `tool`; false when the
// tool is not installed.
bool compressed_copy(const TempDir& dir, const Tool& tool, const std::string& name, const std::string& text) {
  if (find_on_path(tool.name).empty()) return false;
  dir.write(name, text);
  const std::string command = "cd '" + dir.path().string() + "' && " + tool.name + " -q -c " + name + " > " +
                              name + tool.suffix;
  return std::system(command.c_str()) == 0;
}

// Runs `command` through the shell in `dir`, for pipes into a program.
testing_support::RunResult shell(const TempDir& dir, const std::string& command) {
  return run_program("/bin/sh", {"-c", command}, dir.path());
}

TEST(PrepInputs, EveryCompressionAsTheToolsWriteIt) {
  TempDir dir;
  for (const Tool& tool : kTools) {
    if (!compressed_copy(dir, tool, "links.txt", kLinks)) {
      ADD_FAILURE() << tool.name << " is not installed";
      continue;
    }
    const std::string packed = std::string("links.txt") + tool.suffix;
    // Two streams one after the other (as `cat a.xz b.xz` makes them) read as one text.
    shell(dir, "cat " + packed + " " + packed + " > twice" + tool.suffix);
    // A file cut short is reported, naming the file.
    shell(dir, "head -c 30 " + packed + " > cut" + tool.suffix);
    auto r = run_program(MERIDOX_PREP_BIN, {"network", "--format", "string", packed}, dir.path());
    EXPECT_EQ(r.status, 0) << tool.name << ": " << r.err;
    EXPECT_EQ(r.out, kNetwork) << tool.name;
    r = run_program(MERIDOX_PREP_BIN, {"network", "--format", "string", std::string("twice") + tool.suffix},
                    dir.path());
    EXPECT_EQ(r.out, kNetwork) << tool.name;
    EXPECT_NE(r.err.find("; skipped 2 header lines, 0 filtered out, 0 without the string identifier, 2 repeats"),
              std::string::npos)
        << tool.name << ": " << r.err;
    r = shell(dir, std::string("exec '") + MERIDOX_PREP_BIN + "' network --format string - < " + packed);
    EXPECT_EQ(r.out, kNetwork) << tool.name << " from standard input: " << r.err;
    r = run_program(MERIDOX_PREP_BIN, {"network", "--format", "string", std::string("cut") + tool.suffix},
                    dir.path());
    EXPECT_EQ(r.status, 1) << tool.name;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(std::string("meridox-prep: cut") + tool.suffix + ": "), std::string::npos) << r.err;
  }
}

// meridox, the finder, meridox-eval and meridox-refine inflate gzip alone:
// the other compressions are named with the way out, and nothing runs.
TEST(PrepInputs, TheOtherProgramsRefuseWhatOnlyPrepDecodes) {
  TempDir dir;
  const std::string network = "P1\tP2\nP2\tP3\nP3\tP1\n";
  dir.write("b.txt", network);
  dir.write("scores.txt", "P1 P1 10\nP1 P2 5\n");
  dir.write("pairs.txt", "P1 P1\n");
  for (const Tool& tool : kTools) {
    if (std::string(tool.name) == "gzip") continue;
    if (!compressed_copy(dir, tool, "a.txt", network)) {
      ADD_FAILURE() << tool.name << " is not installed";
      continue;
    }
    const std::string a = std::string("a.txt") + tool.suffix;
    const std::string kind = tool.name;
    const std::pair<std::string, Args> runs[] = {
        {MERIDOX_BIN, {a, "b.txt", "scores.txt"}},
        {MERIDOX_BIN, {"b.txt", "b.txt", a}},  // as a score file
        {MERIDOX_EVAL_BIN, {a, "b.txt", "pairs.txt"}},
        {MERIDOX_REFINE_BIN, {a, "b.txt", "scores.txt", "pairs.txt"}},
        {CFINDER_COMMANDLINE_BIN, {"-i", a, "-o", "out"}},
    };
    for (const auto& [program, args] : runs) {
      auto r = run_program(program, args, dir.path());
      const std::string name = fs::path(program).filename().string();
      EXPECT_EQ(r.status, 1) << name << " " << kind;
      EXPECT_NE(r.err.find(a + ": " + kind + "-compressed data; " + name +
                           " reads plain or gzip files: decompress it (" + kind +
                           " -d) or convert it with meridox-prep\n"),
                std::string::npos)
          << name << " " << kind << ": " << r.err;
    }
  }
}

// -o: the result is put in place when complete; a failing conversion leaves
// the file as it was and no temporary file behind.
TEST(PrepInputs, OutputFileIsReplacedOnlyWhenComplete) {
  TempDir dir;
  dir.write("links.txt", kLinks);
  dir.write("bad.txt", kLinks + "4932.YAL001C high\n");
  dir.write("out.txt", "earlier\n");
  auto r = run_program(MERIDOX_PREP_BIN, {"network", "--format", "string", "bad.txt", "-o", "out.txt"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "meridox-prep: bad.txt:4: expected 3, 10 or 16 columns of STRING protein.links, found 2\n");
  EXPECT_EQ(dir.read("out.txt"), "earlier\n");
  r = run_program(MERIDOX_PREP_BIN, {"network", "--format", "string", "-o", "out.txt", "links.txt"}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(dir.read("out.txt"), kNetwork);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
  r = run_program(MERIDOX_PREP_BIN, {"network", "--format", "string", "-o", "no/such/folder/out.txt", "links.txt"},
                  dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "meridox-prep: cannot write no/such/folder/out.txt: No such file or directory\n");
}

// Scores searched against STRING's sequences lose the taxon prefix, as the
// network does; --keep-ids keeps every id whole; --drop-isoforms takes
// UniProt isoforms and chains to their accession.
TEST(PrepInputs, ScoreLabelsInTheNetworksForm) {
  TempDir dir;
  dir.write("string.tsv", hit("4932.YAL001C", "4932.YAL001C", "300") + hit("4932.YAL001C", "9606.ENSP1", "40"));
  dir.write("uniprot.tsv", hit("sp|P12345-2|A_HUMAN", "sp|P12345|A_HUMAN", "50") +
                               hit("P12345-PRO_0000000001", "Q67890", "60") + hit("NKX2-1", "Q67890", "70"));
  const std::pair<Args, std::string> cases[] = {
      {{"scores", "string.tsv"}, "YAL001C\tYAL001C\t300\nYAL001C\tENSP1\t40\n"},
      {{"scores", "--keep-ids", "string.tsv"}, "4932.YAL001C\t4932.YAL001C\t300\n4932.YAL001C\t9606.ENSP1\t40\n"},
      {{"scores", "uniprot.tsv"}, "P12345-2\tP12345\t50\nP12345-PRO_0000000001\tQ67890\t60\nNKX2-1\tQ67890\t70\n"},
      {{"scores", "--drop-isoforms", "uniprot.tsv"}, "P12345\tP12345\t50\nP12345\tQ67890\t60\nNKX2-1\tQ67890\t70\n"},
  };
  for (const auto& [args, out] : cases) {
    auto r = run_program(MERIDOX_PREP_BIN, args, dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, out) << args[1];
  }
  dir.write("comments.tsv", "# BLASTP 2.12.0+\n# 0 hits found\n");
  auto r = run_program(MERIDOX_PREP_BIN, {"scores", "comments.tsv"}, dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "meridox-prep: wrote no score: the input holds no hit\n");
}

}  // namespace
