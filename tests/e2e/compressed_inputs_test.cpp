// Every input of every program may be gzip-compressed: runs on compressed
// copies of the bundled example give the bytes of the runs on the plain files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/gzip_text.hpp"
#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::gzip;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;

const fs::path kExample = fs::path(SOURCE_DIR) / "example";

// Copies the example's inputs into `dir` under the names the run uses, each
// compressed when `packed`; the names stay the same either way.
void copy_inputs(const TempDir& dir, bool packed) {
  const std::pair<const char*, const char*> files[] = {
      {"network_a.txt", "a.txt"},     {"network_b.txt", "b.txt"},
      {"scores.txt", "scores.txt"},   {"gene_ontology.1_2.obo", "gene_ontology.1_2.obo"},
      {"intact.gene_assocs.txt", "intact.gene_assocs.txt"},
      {"annotations.gaf", "annotations.gaf"}, {"truth.txt", "truth.txt"},
  };
  for (const auto& [from, to] : files) {
    const std::string text = read_file(kExample / from);
    dir.write(to, packed ? gzip(text) : text);
  }
}

const std::vector<std::string> kRun = {"a.txt", "b.txt", "scores.txt", "annotations.gaf"};
const char* const kResults[] = {"net1_net2.meridox.nodes_algn.txt",
                                "net1_net2.meridox.edges_algn.txt", "Communities_net1.txt",
                                "Communities_net2.txt"};

TEST(CompressedInputs, MeridoxAndItsFinderReadEveryInputCompressed) {
  TempDir plain;
  copy_inputs(plain, false);
  auto expected = run_program(MERIDOX_BIN, kRun, plain.path());
  ASSERT_EQ(expected.status, 0) << expected.err;

  // The finder (beside meridox) reads the compressed networks.
  TempDir packed;
  copy_inputs(packed, true);
  auto r = run_program(MERIDOX_BIN, kRun, packed.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, expected.out);
  for (const char* name : kResults) EXPECT_EQ(packed.read(name), plain.read(name)) << name;

  // Compressed communities files are read as the plain ones.
  for (const char* name : {"Communities_net1.txt", "Communities_net2.txt"}) {
    packed.write(name, gzip(plain.read(name)));
  }
  auto again = run_program(MERIDOX_BIN, kRun, plain.path());
  r = run_program(MERIDOX_BIN, kRun, packed.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, again.out);
  for (const char* name : kResults) {
    if (std::string(name).rfind("net1_net2", 0) == 0) {
      EXPECT_EQ(packed.read(name), plain.read(name)) << name;
    }
  }
}

TEST(CompressedInputs, DamagedCompressedInputsAreNamedInTheMessage) {
  // Each input in turn cut short (the annotations are the fourth argument,
  // read through a reader the driver opens itself).
  for (const char* name : {"scores.txt", "annotations.gaf", "a.txt"}) {
    TempDir dir;
    copy_inputs(dir, true);
    const std::string packed = dir.read(name);
    dir.write(name, packed.substr(0, packed.size() / 2));
    auto r = run_program(MERIDOX_BIN, kRun, dir.path());
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.err.find(std::string("meridox: ") + name + ": the gzip data ends early"),
              std::string::npos)
        << r.err;
  }
}

TEST(CompressedInputs, EvaluationReadsEveryInputCompressed) {
  TempDir plain, packed;
  copy_inputs(plain, false);
  copy_inputs(packed, true);
  const std::string pairs = read_file(kExample / "truth.txt");
  plain.write("pairs.txt", pairs);
  packed.write("pairs.txt", gzip(pairs));
  const std::vector<std::string> args = {"a.txt", "b.txt", "pairs.txt", "--truth", "truth.txt",
                                         "--go", "annotations.gaf"};
  auto expected = run_program(MERIDOX_EVAL_BIN, args, plain.path());
  ASSERT_EQ(expected.status, 0) << expected.err;
  auto r = run_program(MERIDOX_EVAL_BIN, args, packed.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected.out);
}

}  // namespace
