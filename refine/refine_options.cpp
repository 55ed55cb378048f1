#include "refine/refine_options.hpp"

#include <charconv>
#include <cmath>

#include "scoring/sequence_scores.hpp"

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
      "  -o, --output FILE     write the refined pairs to FILE (default: standard output)\n"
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
      "\n"
      "Exit status: 0 success, 1 unreadable or inconsistent input, 2 bad command line.\n";
}

namespace {

template <class T>
bool parse_whole(const std::string& text, T& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<RefineOptions> parse_refine_args(const std::vector<std::string>& args,
                                               std::string& error) {
  RefineOptions o;
  std::vector<std::string> files;
  bool options_end = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (options_end || arg.empty() || arg[0] != '-' || arg == "-") {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
    } else if (arg == "-h" || arg == "--help") {
      o.help = true;
      return o;
    } else if (arg == "--complete") {
      o.complete = true;
    } else if (arg == "-q" || arg == "--quiet") {
      o.quiet = true;
    } else {
      if (k + 1 == args.size()) {
        error = "option " + arg + " needs a value";
        return std::nullopt;
      }
      const std::string& value = args[++k];
      bool ok = true;
      if (arg == "-o" || arg == "--output") {
        o.output = value;
      } else if (arg == "--edges") {
        o.edges = value;
      } else if (arg == "--beta") {
        ok = parse_score(value, o.beta) && o.beta >= 0;
      } else if (arg == "--moves") {
        ok = parse_whole(value, o.moves) && o.moves > 0;
      } else if (arg == "--time") {
        ok = parse_score(value, o.seconds) && o.seconds > 0;
      } else if (arg == "--seed") {
        ok = parse_whole(value, o.seed);
      } else if (arg == "--chains") {
        ok = parse_whole(value, o.chains) && o.chains >= 1 && o.chains <= 64;
      } else if (arg == "--threads") {
        ok = parse_whole(value, o.threads) && o.threads >= 1 && o.threads <= 64;
      } else if (arg == "--start") {
        ok = value == "pairs" || value == "random";
        o.random_start = value == "random";
      } else {
        error = "unknown option " + arg;
        return std::nullopt;
      }
      if (!ok) {
        error = "bad value for " + arg + ": '" + value + "'";
        return std::nullopt;
      }
    }
  }
  if (o.moves > 0 && o.seconds > 0) {
    error = "give --moves or --time, not both";
    return std::nullopt;
  }
  const std::size_t wanted = o.random_start ? 3 : 4;
  if (files.size() != wanted && !(o.random_start && files.size() == 4)) {
    error = files.size() < wanted ? "missing file arguments" : "too many file arguments";
    return std::nullopt;
  }
  o.network_a = files[0];
  o.network_b = files[1];
  o.scores = files[2];
  if (!o.random_start) o.pairs = files[3];
  return o;
}

}  // namespace meridox::refine
