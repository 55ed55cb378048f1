#include "multi/multi_options.hpp"

#include <charconv>

#include "scoring/sequence_scores.hpp"

namespace meridox::multi {

std::string multi_usage() {
  return
      "usage: meridox-multi MANIFEST -o CLASSES [--edges FILE] [options]\n"
      "\n"
      "Protein classes across the networks of several species: each class the\n"
      "proteins that play one role in every species.\n"
      "\n"
      "  MANIFEST               one entry a line ('#' starts a comment; paths from\n"
      "                         the manifest's folder):\n"
      "                           network NAME FILE\n"
      "                           scores NAME1 NAME2 FILE   (every two species)\n"
      "                           alignment NAME1 NAME2 FILE  (optional: meridox's pairs)\n"
      "  -o, --output CLASSES   the classes: SPECIES:protein tokens a line, then\n"
      "                         the class score\n"
      "  --edges FILE           the interactions conserved between classes\n"
      "  --work DIR             where meridox aligns the pairs the manifest gives\n"
      "                         no alignment for (default: CLASSES.pairs)\n"
      "  --meridox PATH         the aligner to run (default: the meridox beside\n"
      "                         this program)\n"
      "  --threads N            threads, and pairwise runs at once (default 2);\n"
      "                         the result does not depend on it\n"
      "  --sequence-only        no pairwise alignments: sequence scores and\n"
      "                         interactions only (meridox is not run)\n"
      "  --ratio R              a candidate partner scores at least R times the\n"
      "                         best score of both proteins (default 0.5)\n"
      "  --aligned-bonus W      link weight added where meridox pairs the two (0.25)\n"
      "  --topology-weight W    weight of the conserved interactions of a link (0.25)\n"
      "  --triangle-weight W    weight of the species that close a triangle (1)\n"
      "  --class-support S      share of linked pairs two classes need to merge (0.5)\n"
      "  --paralog-support S    share of a class a second copy must reach (1)\n"
      "  --min-link S           links scoring less merge nothing (0)\n"
      "  --min-class-share S    classes scoring less than S times the highest\n"
      "                         score a link can reach are dropped (0.6)\n"
      "  --no-paralogs          one protein of each species a class at most\n"
      "  -q, --quiet            no progress lines\n"
      "  -h, --help             show this help and exit\n"
      "  --version              print the version and exit\n"
      "\n"
      "Exit status: 0 success, 1 unreadable or inconsistent input or a failed\n"
      "pairwise run, 2 bad command line.\n";
}

namespace {

bool parse_share(const std::string& text, double& value, double most) {
  return parse_score(text, value) && value >= 0 && value <= most;
}

}  // namespace

std::optional<MultiOptions> parse_multi_args(const std::vector<std::string>& args,
                                             std::string& error) {
  MultiOptions o;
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
    } else if (arg == "--version") {
      o.version = true;
      return o;
    } else if (arg == "-q" || arg == "--quiet") {
      o.quiet = true;
    } else if (arg == "--sequence-only") {
      o.links.use_alignments = false;
    } else if (arg == "--no-paralogs") {
      o.merge.paralogs = false;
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
      } else if (arg == "--work") {
        o.work = value;
      } else if (arg == "--meridox") {
        o.meridox = value;
      } else if (arg == "--threads") {
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), o.threads);
        ok = ec == std::errc() && end == value.data() + value.size() && o.threads >= 1 &&
             o.threads <= 64;
      } else if (arg == "--ratio") {
        ok = parse_share(value, o.links.ratio, 1.0);
      } else if (arg == "--aligned-bonus") {
        ok = parse_share(value, o.links.aligned_bonus, 100.0);
      } else if (arg == "--topology-weight") {
        ok = parse_share(value, o.links.topology_weight, 100.0);
      } else if (arg == "--triangle-weight") {
        ok = parse_share(value, o.merge.triangle_weight, 100.0);
      } else if (arg == "--class-support") {
        ok = parse_share(value, o.merge.class_support, 1.0);
      } else if (arg == "--min-link") {
        ok = parse_share(value, o.merge.min_link, 100.0);
      } else if (arg == "--min-class-share") {
        ok = parse_share(value, o.merge.min_class_share, 1.0);
      } else if (arg == "--paralog-support") {
        ok = parse_share(value, o.merge.paralog_support, 1.0);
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
  if (files.size() != 1) {
    error = files.empty() ? "missing the manifest" : "more than one manifest";
    return std::nullopt;
  }
  if (o.output.empty()) {
    error = "missing -o CLASSES";
    return std::nullopt;
  }
  o.manifest = files[0];
  o.merge.threads = o.threads;
  return o;
}

}  // namespace meridox::multi
