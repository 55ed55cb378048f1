// Inputs as users give them: a network through a pipe, a network without a
// single community, a header line, a communities file left from an earlier
// version of the network, a ZIP download, a working folder that takes no
// file, a fourth file that chose the function mode, self-scores whose product
// leaves the range of a double. Each case runs the real programs; the last
// test checks that none of the warnings speaks on the shipped example or the
// shared real data.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/run_program.hpp"
#include "support/two_small_networks.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::run_program;
using testing_support::RunResult;
using testing_support::TempDir;

using testing_support::kNetA;
using testing_support::kNetB;
using testing_support::kPairs;
using testing_support::kScores;
const char kHeader[] = "protein1 protein2\n";

// The words of the header warning for a file and its first line.
std::string header_warning(const std::string& program, const std::string& file, bool scores) {
  return program + ": " + file +
         ":1: the first line (protein1 protein2) may be a header: "
         "neither name is on any other line" +
         (scores ? " or in the scores" : "") +
         ", and it is read as an interaction of two proteins; 'meridox-prep network --format "
         "plain' drops such a line\n";
}

std::set<std::string> files_in(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    names.insert(fs::relative(entry.path(), dir).string());
  return names;
}

// Every text of `needles` occurs in `text` (or, with `present` false, none does).
void expect_texts(const std::string& text, const std::vector<std::string>& needles, bool present,
                  const std::string& what) {
  for (const std::string& n : needles) {
    EXPECT_EQ(text.find(n) != std::string::npos, present)
        << what << ": " << (present ? "missing " : "unexpected ") << n << "\nin:\n"
        << text;
  }
}

// One case: its files, the program run on them and what it must do.
struct Case {
  Case(std::string name, std::vector<std::pair<std::string, std::string>> files,
       std::string program, std::vector<std::string> args, int status)
      : name(std::move(name)),
        files(std::move(files)),
        program(std::move(program)),
        args(std::move(args)),
        status(status) {}
  Case& err_is(std::string text) {
    err = std::move(text);
    return *this;
  }
  Case& err_holds(std::vector<std::string> texts) {
    err_has = std::move(texts);
    return *this;
  }
  Case& out_holds(std::vector<std::string> texts) {
    out_has = std::move(texts);
    return *this;
  }
  Case& out_lacks(std::vector<std::string> texts) {
    out_lacking = std::move(texts);
    return *this;
  }
  Case& makes(std::vector<std::string> names) {
    made = std::move(names);
    return *this;
  }
  Case& leaves_out(std::vector<std::string> names) {
    not_made = std::move(names);
    return *this;
  }
  Case& refused() {
    writes_nothing = true;
    return *this;
  }

  std::string name;
  std::vector<std::pair<std::string, std::string>> files;  // written into the folder first
  std::string program;                                     // run with `args` in the folder
  std::vector<std::string> args;
  int status;
  std::string err;                       // the whole of standard error, unless `err_has` is used
  std::vector<std::string> err_has;      // texts standard error holds
  std::vector<std::string> out_has;      // texts standard output holds
  std::vector<std::string> out_lacking;  // texts standard output does not hold
  std::vector<std::string> made;         // files present afterwards
  std::vector<std::string> not_made;     // files absent afterwards
  bool writes_nothing = false;           // a refusal: the folder is as it was
};

std::vector<Case> cases() {
  const std::string bash = "/bin/bash";
  const std::vector<std::pair<std::string, std::string>> inputs = {
      {"a.txt", kNetA}, {"b.txt", kNetB}, {"scores.txt", kScores}, {"pairs.txt", kPairs}};
  auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
    auto all = inputs;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::string self_scores =
      "A1 A1 1e200\nA2 A2 1e200\nA3 A3 1e200\nA4 A4 1e200\n"
      "B1 B1 1e200\nB2 B2 1e200\nB3 B3 1e200\nB4 B4 1e200\nA1 B1 5\n";
  const std::string product_refusal =
      "the score 5 of A1 and B1 cannot be normalised: the product of its self-scores 1e+200 "
      "and 1e+200 is beyond the largest double, so the pair would score 0; self-scores must lie "
      "between about 1e-154 and 1e154 (rescale the scores)\n";
  const std::string tiny_self_scores =
      "A1 A1 1e-200\nA2 A2 1\nA3 A3 1\nA4 A4 1\nB1 B1 1e-200\nB2 B2 1\nB3 B3 1\nB4 B4 1\n"
      "A1 B1 1e-200\nA2 B2 0.5\n";
  return {
      // A process substitution is read once by meridox; the finder reads a
      // copy under a fixed name, removed afterwards.
      Case("piped network, communities missing", inputs, bash,
           {"-c", std::string(MERIDOX_BIN) + " <(cat a.txt) b.txt scores.txt"}, 0)
          .out_holds({" -i CFinder_net1.network.txt -t 1 -o CFinder_net1\n"})
          .out_lacks({"cannnot open"})
          .makes(
              {"Communities_net1.txt", "Communities_net2.txt", "net1_net2.meridox.nodes_algn.txt"})
          .leaves_out({"CFinder_net1.network.txt"}),
      Case("piped network, communities present",
           with({{"Communities_net1.txt", "0: A1 A2 A3 \n"},
                 {"Communities_net2.txt", "0: B1 B2 B3 \n"}}),
           bash, {"-c", std::string(MERIDOX_BIN) + " <(cat a.txt) <(cat b.txt) scores.txt"}, 0)
          .out_holds({"Finish reading graph /dev/fd/"})
          .out_lacks({"CFinder"})
          .makes({"net1_net2.meridox.nodes_algn.txt"})
          .leaves_out({"CFinder_net1.network.txt"}),
      // No three proteins all linked: the finder ends normally and finds
      // nothing; the communities files are left empty, and standard output
      // is the one of an empty file.
      Case("network without communities",
           with({{"a.txt", "A1 A2\nA2 A3\nA3 A4\n"}, {"b.txt", "B1 B2\nB2 B3\nB3 B4\n"}}),
           MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt"}, 0)
          .out_lacks({"cannnot open"})
          .makes({"Communities_net1.txt", "Communities_net2.txt"}),
      Case("network without communities, reported", with({{"a.txt", "A1 A2\nA2 A3\nA3 A4\n"}}),
           MERIDOX_BIN, {"--report", "a.txt", "b.txt", "scores.txt"}, 0)
          .err_holds({"meridox: communities: the finder found none in network A a.txt\n"}),
      // A header line: warned about by every program that reads networks,
      // once (the finder that meridox runs leaves it to meridox).
      Case("header line, meridox", with({{"h.txt", std::string(kHeader) + kNetA}}), MERIDOX_BIN,
           {"h.txt", "b.txt", "scores.txt"}, 0)
          .err_is(header_warning("meridox", "h.txt", true)),
      Case("header line, network B", with({{"h.txt", std::string(kHeader) + kNetB}}), MERIDOX_BIN,
           {"a.txt", "h.txt", "scores.txt"}, 0)
          .err_is(header_warning("meridox", "h.txt", true)),
      Case("header line, finder on its own", with({{"h.txt", std::string(kHeader) + kNetA}}),
           CFINDER_COMMANDLINE_BIN, {"-i", "h.txt", "-o", "out"}, 0)
          .err_is(header_warning("CFinder_commandline", "h.txt", false)),
      Case("header line, meridox-eval", with({{"h.txt", std::string(kHeader) + kNetA}}),
           MERIDOX_EVAL_BIN, {"h.txt", "b.txt", "pairs.txt"}, 0)
          .err_holds({header_warning("meridox-eval", "h.txt", false)}),
      Case("header line, meridox-refine", with({{"h.txt", std::string(kHeader) + kNetA}}),
           MERIDOX_REFINE_BIN, {"h.txt", "b.txt", "scores.txt", "pairs.txt", "-o", "r.txt"}, 0)
          .err_holds({header_warning("meridox-refine", "h.txt", true)}),
      // No evidence, no warning: the first line's names are scored, or the
      // line is repeated (in either order).
      Case("scored first line",
           with({{"h.txt", std::string(kHeader) + kNetA},
                 {"scores.txt", std::string(kScores) + "protein1 protein1 9\n"}}),
           MERIDOX_BIN, {"h.txt", "b.txt", "scores.txt"}, 0),
      Case("repeated first line",
           with({{"h.txt", std::string(kHeader) + kNetA + "protein2 protein1\n"}}), MERIDOX_BIN,
           {"h.txt", "b.txt", "scores.txt"}, 0),
      // Refusals: status 1, the file named, nothing written.
      Case("ZIP archive", with({{"a.zip", std::string("PK\x03\x04", 4) + "rest of an archive"}}),
           MERIDOX_BIN, {"a.zip", "b.txt", "scores.txt"}, 1)
          .err_is("meridox: a.zip: a ZIP archive; meridox reads plain or gzip files: unpack it "
                  "(unzip a.zip) or convert it with meridox-prep\n")
          .refused(),
      Case("working folder that takes no file", inputs, MERIDOX_BIN,
           {"-C", "/proc/self/fdinfo", "a.txt", "b.txt", "scores.txt"}, 1)
          .err_holds({"meridox: cannot write in the working folder /proc/self/fdinfo: "})
          .refused(),
      Case("fourth file without the ontology", inputs, MERIDOX_BIN,
           {"a.txt", "b.txt", "scores.txt", "pairs.txt"}, 1)
          .err_is("meridox: cannot open gene_ontology.1_2.obo: No such file or directory (the "
                  "function mode's default ontology file, looked for in the working folder; "
                  "--ontology FILE names another); the fourth file argument (pairs.txt) chose the "
                  "function mode: without it, or if a shell pattern such as *.txt put it there, "
                  "meridox aligns by sequence alone\n")
          .refused(),
      Case("self-score product beyond a double",
           with({{"scores.txt", self_scores},
                 {"Communities_net1.txt", ""},
                 {"Communities_net2.txt", ""}}),
           MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt"}, 1)
          .err_is("meridox: scores.txt:9: " + product_refusal)
          .refused(),
      Case("self-score product beyond a double, meridox-refine",
           with({{"scores.txt", self_scores}}), MERIDOX_REFINE_BIN,
           {"a.txt", "b.txt", "scores.txt", "pairs.txt", "-o", "r.txt"}, 1)
          .err_is("meridox-refine: scores.txt: " + product_refusal)
          .refused(),
      Case("self-score product below a normal double",
           with({{"scores.txt", tiny_self_scores},
                 {"Communities_net1.txt", ""},
                 {"Communities_net2.txt", ""}}),
           MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt"}, 1)
          .err_is("meridox: scores.txt:9: the score 1e-200 of A1 and B1 cannot be normalised: the "
                  "product of its self-scores 1e-200 and 1e-200 is below the smallest normal "
                  "double, so its score would be wrong; self-scores must lie between about 1e-154 "
                  "and 1e154 (rescale the scores)\n")
          .refused(),
  };
}

TEST(InputsAsGiven, EachCaseGetsItsBehaviour) {
  for (const Case& c : cases()) {
    TempDir dir;
    for (const auto& [name, text] : c.files) dir.write(name, text);
    const std::set<std::string> before = files_in(dir.path());
    const RunResult r = run_program(c.program, c.args, dir.path());
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.err;
    if (c.err_has.empty()) {
      EXPECT_EQ(r.err, c.err) << c.name;
    } else {
      expect_texts(r.err, c.err_has, true, c.name);
    }
    expect_texts(r.out, c.out_has, true, c.name);
    expect_texts(r.out, c.out_lacking, false, c.name);
    for (const std::string& f : c.made)
      EXPECT_TRUE(fs::exists(dir.path() / f)) << c.name << ": " << f;
    for (const std::string& f : c.not_made)
      EXPECT_FALSE(fs::exists(dir.path() / f)) << c.name << ": " << f;
    if (c.writes_nothing) {
      EXPECT_EQ(files_in(dir.path()), before) << c.name;
    }
  }
}

// The same alignment whether network A came through a pipe or from its file.
TEST(InputsAsGiven, PipedNetworkAlignsAsItsFile) {
  TempDir piped, plain;
  for (const TempDir* d : {&piped, &plain}) {
    d->write("a.txt", kNetA);
    d->write("b.txt", kNetB);
    d->write("scores.txt", kScores);
  }
  const RunResult p = run_program(
      "/bin/bash", {"-c", std::string(MERIDOX_BIN) + " <(cat a.txt) <(gzip -c b.txt) scores.txt"},
      piped.path());
  const RunResult f = run_program(MERIDOX_BIN, {"a.txt", "b.txt", "scores.txt"}, plain.path());
  ASSERT_EQ(p.status, 0) << p.err;
  ASSERT_EQ(f.status, 0) << f.err;
  for (const char* file :
       {"Communities_net1.txt", "Communities_net2.txt", "net1_net2.meridox.nodes_algn.txt",
        "net1_net2.meridox.edges_algn.txt"}) {
    EXPECT_EQ(piped.read(file), plain.read(file)) << file;
  }
}

// A communities file made from an earlier version of the network is reused
// (the default) with a warning naming how to have it made again; the option
// that does so runs the finder, and the warning goes away. A file that the
// user edited since it was made, or one meridox did not make, says nothing.
TEST(InputsAsGiven, StaleCommunitiesFileIsWarnedAbout) {
  TempDir dir;
  dir.write("a.txt", kNetA);
  dir.write("b.txt", kNetB);
  dir.write("scores.txt", kScores);
  const std::vector<std::string> args = {"a.txt", "b.txt", "scores.txt"};
  RunResult r = run_program(MERIDOX_BIN, args, dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(run_program(MERIDOX_BIN, args, dir.path()).err, "");  // same network: silent

  dir.write("a.txt", std::string(kNetA) + "A4 A1\n");  // more interactions, same proteins
  const std::string old_communities = dir.read("Communities_net1.txt");
  r = run_program(MERIDOX_BIN, args, dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "meridox: Communities_net1.txt was made from another network than a.txt "
            "(Communities_net1.txt.source names a text of 24 bytes, and this one has 30); it is "
            "used as it is: delete it, or run with --recompute-communities, to have the "
            "communities of this network found\n");
  EXPECT_EQ(dir.read("Communities_net1.txt"), old_communities);

  r = run_program(MERIDOX_BIN, {"--recompute-communities", "a.txt", "b.txt", "scores.txt"},
                  dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find(" -i a.txt -t 1 -o CFinder_net1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("cat ./CFinder_net2/k=*/communities >Communities_net2.txt\n"),
            std::string::npos);
  EXPECT_EQ(run_program(MERIDOX_BIN, args, dir.path()).err, "");

  dir.write("a.txt", kNetA);
  dir.write("Communities_net1.txt", "0: A1 A2 A3 \n0: A3 A4 A1 \n");  // edited since
  EXPECT_EQ(run_program(MERIDOX_BIN, args, dir.path()).err, "");
  fs::remove(dir.path() / "Communities_net2.txt.source");  // no record
  dir.write("b.txt", std::string(kNetB) + "B4 B1\n");
  EXPECT_EQ(run_program(MERIDOX_BIN, args, dir.path()).err, "");
}

// None of the warnings above speaks on valid inputs: the shipped example in
// both modes (run twice, so that its communities files are reused), every
// program that reads its networks, and the shared real networks.
TEST(InputsAsGiven, WarningsStaySilentOnTheExampleAndRealData) {
  const fs::path example = fs::path(SOURCE_DIR) / "example";
  const std::vector<std::string> warnings = {
      "may be a header",      "was made from another network",
      "ZIP archive",          "cannot write in the working",
      "cannot be normalised", "found none"};
  TempDir dir;
  const std::string a = (example / "network_a.txt").string();
  const std::string b = (example / "network_b.txt").string();
  const std::string scores = (example / "scores.txt").string();
  const std::vector<std::vector<std::string>> runs = {
      {MERIDOX_BIN, a, b, scores},
      {MERIDOX_BIN, a, b, scores},
      {MERIDOX_BIN, "-C", "function", "--ontology", (example / "gene_ontology.1_2.obo").string(),
       "--associations", (example / "intact.gene_assocs.txt").string(), a, b, scores,
       (example / "annotations.gaf").string()},
      {CFINDER_COMMANDLINE_BIN, "-i", a, "-o", "finder_a"},
      {CFINDER_COMMANDLINE_BIN, "-i", b, "-o", "finder_b"},
      {MERIDOX_EVAL_BIN, a, b, "net1_net2.meridox.nodes_algn.txt"},
      {MERIDOX_REFINE_BIN, a, b, scores, "net1_net2.meridox.nodes_algn.txt", "-o", "r.txt"},
  };
  for (const auto& run : runs) {
    const RunResult r = run_program(run[0], {run.begin() + 1, run.end()}, dir.path());
    EXPECT_EQ(r.status, 0) << run[0] << "\n" << r.err;
    expect_texts(r.err, warnings, false, run[0]);
  }

  const fs::path data = fs::path(SHARED_DATA);
  if (!fs::exists(data / "yeast-noise" / "scores.txt"))
    GTEST_SKIP() << "no shared data at " << data;
  // meridox-eval reads both networks of a pair; no aligned pair is needed.
  dir.write("no_pairs.txt", "");
  for (const auto& [net_a, net_b] :
       {std::pair{"yeast-noise/syeast0.net", "yeast-noise/syeast25.net"},
        std::pair{"sc-hs/sc.net", "sc-hs/hs.net"}}) {
    const RunResult r =
        run_program(MERIDOX_EVAL_BIN,
                    {(data / net_a).string(), (data / net_b).string(), "no_pairs.txt"}, dir.path());
    EXPECT_EQ(r.status, 0) << net_a << "\n" << r.err;
    expect_texts(r.err, warnings, false, net_a);
  }
}

}  // namespace
