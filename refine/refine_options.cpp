/*
 * Turns the argument list into a RefineOptions, driven by a table that ties each option to the
 * field it fills. The scan comes first, because whether --start random was given decides how many
 * files are needed and which of them are checked. Each later check stops at the first error, and
 * the input paths are stored only once all checks have passed.
 */
#include "refine/refine_options.hpp"

#include "common/option_table.hpp"

namespace meridox::refine {

std::string refine_usage() {
  return
      "usage: meridox-refine NETWORK_A NETWORK_B SCORES PAIRS [options]\n"
      "       meridox-refine NETWORK_A NETWORK_B SCORES --start random [options]\n"
      "\n"
      "Improves an alignment of two protein-protein interaction networks by a\n"
      "local search that raises S3 + beta * sequence share.\n"
      "\n"
      "  NETWORK_A, NETWORK_B  the networks, two names a line (as meridox reads them)\n"
      "  SCORES                sequence scores, label label score (as meridox reads them)\n"
      "  PAIRS                 the starting alignment: label of A, label of B, score\n"
      "                        (one of the four files may be -, standard input)\n"
      "  -o, --output FILE     write the refined pairs to FILE (default, and -: standard\n"
      "                        output)\n"
      "  --edges FILE          also write the conserved interactions to FILE\n"
      "  --beta W              weight of the sequence share (default 0.5)\n"
      "  --complete            give every protein of the smaller network a partner\n"
      "  --moves N             moves per chain (default: 1000 per protein of both networks)\n"
      "  --time SECONDS        search for this long instead (not reproducible)\n"
      "  --seed S              random seed (default 1)\n"
      "  --start pairs|random  start from PAIRS (default) or a random one-to-one alignment\n"
      "  --chains K            search chains, meeting at fixed move counts (default 2)\n"
      "  --threads T           threads for the chains (default: one a chain, up to the\n"
      "                        cores); does not change the result\n"
      "  -q, --quiet           no progress lines\n"
      "  -h, --help            show this help and exit\n"
      "  --version             show the version and exit\n"
      "\n"
      "Exit status: 0 success, 1 unreadable or inconsistent input, 2 bad command line.\n";
}

namespace {

// Handler of --start, called through the option table. It returns the error text, or an empty
// string on success, and leaves the options untouched when the value is neither word.
std::string read_start(RefineOptions& o, const std::string& spelling, const std::string& value) {
  if (value != "pairs" && value != "random") {
    return "option " + spelling + " needs pairs or random, not '" + value + "'";
  }
  o.random_start = value == "random";
  return "";
}

}  // namespace

ScannedArgs parse_refine_args(const std::vector<std::string>& args, RefineOptions& options) {
  // A 0 in the second place gives the option no one-letter form. Trailing numbers are bounds, so
  // --chains and --threads take 1 to 64 and --moves takes 1 or more.
  const std::vector<Option<RefineOptions>> table = {
      text("output", 'o', &RefineOptions::output),
      text("edges", 0, &RefineOptions::edges),
      number("beta", 0, &RefineOptions::beta, NumberSign::non_negative),
      flag("complete", 0, &RefineOptions::complete),
      whole("moves", 0, &RefineOptions::moves, 1),
      number("time", 0, &RefineOptions::seconds, NumberSign::positive),
      whole("seed", 0, &RefineOptions::seed),
      custom("start", 0, OptionValue::required, read_start),
      whole("chains", 0, &RefineOptions::chains, 1, 64),
      whole("threads", 0, &RefineOptions::threads, 1, 64),
      flag("quiet", 'q', &RefineOptions::quiet),
  };
  ScannedArgs scanned = read_args(args, table, options);
  if (!scanned.error.empty()) return scanned;
  // Both fields start at 0 and neither option accepts 0, so a value above 0 shows that the option
  // was given.
  if (options.moves > 0 && options.seconds > 0) {
    scanned.error = "give --moves or --time, not both";
    return scanned;
  }
  // With a random start a fourth file, the pairs, is ignored.
  const std::vector<std::string>& files = scanned.positionals;
  // This count must pass before the code below forms files.begin() + 3 or + 4 and indexes files,
  // which would otherwise run past the end.
  scanned.error = options.random_start
                      ? file_count_error(files, 3, 4, "NETWORK_A NETWORK_B SCORES")
                      : file_count_error(files, 4, 4, "NETWORK_A NETWORK_B SCORES PAIRS");
  if (!scanned.error.empty()) return scanned;
  // Only the files that will be read are looked at: with a random start, a "-" given as the
  // ignored fourth file does not count as a second use of standard input.
  scanned.error = standard_input_error({files.begin(), files.begin() + (options.random_start ? 3 : 4)});
  if (!scanned.error.empty()) return scanned;
  options.network_a = input_path(files[0]);
  options.network_b = input_path(files[1]);
  options.scores = input_path(files[2]);
  if (!options.random_start) options.pairs = input_path(files[3]);
  // An explicit "-" and no -o at all become the same empty string, the one value write_results()
  // tests for standard output.
  if (options.output == "-") options.output.clear();
  return scanned;
}

}  // namespace meridox::refine
