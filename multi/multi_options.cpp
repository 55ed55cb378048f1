/*
 * Turns the command line into MultiOptions through one table, in which each row binds an option's
 * name to the field it fills and, for numbers, to the range it accepts. The scan applies the rows'
 * setters, which answer with an error text or an empty string. Checks that concern the line as a
 * whole follow: one manifest, and an output. Only then are the thread and round counts copied into
 * the merge settings, so the options are complete only when the result has no error.
 */
#include "multi/multi_options.hpp"

#include "common/number_parsing.hpp"
#include "common/option_table.hpp"

namespace meridox::multi {

// The defaults in this text are typed by hand, apart from the settings that hold them. A changed
// default in MultiOptions, LinkSettings or MergeSettings, or a new row in the table of
// parse_multi_args, needs its line here changed too.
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
      "                         the class score (-: on standard output, without\n"
      "                         progress lines)\n"
      "  --edges FILE           the interactions conserved between classes\n"
      "  --html FILE            also write the classes' report page (needs the\n"
      "                         browser libraries of `make report-libs`)\n"
      "  --work DIR             where meridox aligns the pairs the manifest gives\n"
      "                         no alignment for (default: CLASSES.pairs, or\n"
      "                         meridox-multi.pairs with -o -)\n"
      "  --meridox PATH         the aligner to run (default: the meridox beside\n"
      "                         this program)\n"
      "  --threads N            threads, and pairwise runs at once (default 2);\n"
      "                         the result does not depend on it\n"
      "  --sequence-only        no pairwise alignments: sequence scores and\n"
      "                         interactions only (meridox is not run)\n"
      "  --refine-moves N       moves per protein of meridox-refine's search on\n"
      "                         each pair's alignment (default 1000; 0: none)\n"
      "  --ratio R              a candidate partner scores at least R times the\n"
      "                         best score of both proteins (default 0.5)\n"
      "  --aligned-bonus W      link weight added where the alignment pairs the two (1)\n"
      "  --topology-weight W    weight of the conserved interactions of a link (0.25)\n"
      "  --triangle-weight W    weight of the species that close a triangle (1)\n"
      "  --class-support S      share of linked pairs two classes need to merge (0.5)\n"
      "  --rounds N             consensus rounds after each merging (default 5)\n"
      "  --member-support S     a member's mean support in its class, as a share of\n"
      "                         the highest link score, must reach S (0.2)\n"
      "  --min-class-share S    classes scoring less than S times the highest\n"
      "                         score a link can reach are dropped (0.15)\n"
      "  --anchor-weight W      weight of the interactions a link conserves through\n"
      "                         the first classes; 0: one merging only (3)\n"
      "  --ambiguity R          a member leaves its class when another choice\n"
      "                         reaches R times its support there (0.5; 0: never)\n"
      "  --paralog-support S    share of a class a second copy must reach (0.25)\n"
      "  --min-link S           links scoring less merge nothing (0)\n"
      "  --no-paralogs          one protein of each species a class at most\n"
      "  -q, --quiet            no progress lines\n"
      "  -h, --help             show this help and exit\n"
      "  --version              print the version and exit\n"
      "\n"
      "Exit status: 0 success, 1 unreadable or inconsistent input or a failed\n"
      "pairwise run, 2 bad command line.\n";
}

namespace {

// A number from 0 to `most`, put into `field` of the options' part `part`.
template <class Part>
Option<MultiOptions> share(std::string_view name, Part MultiOptions::*part, double Part::*field,
                           double most) {
  // Two member pointers lead to the field, so one template serves both LinkSettings and
  // MergeSettings. The setter captures them by value because it is called after this function has
  // returned.
  return {{name, 0, OptionValue::required},
          [part, field, most](MultiOptions& o, const std::string& spelling,
                              const std::string& value) {
            double read = 0;
            // Both ends of the range are accepted, and a refused value leaves the field as it was.
            // With `most` at 1, --ratio 1 passes, while --ratio 1.5 is answered with the range
            // from 0 to 1.
            if (!parse_finite(value, read) || read < 0 || read > most) {
              // The limit is printed as a whole number, so limits given to this function should be
              // whole; the table uses 1 and 100.
              return "option " + spelling + " needs a number from 0 to " +
                     std::to_string(static_cast<int>(most)) + ", not '" + value + "'";
            }
            // Member pointers bind from left to right: the part is picked out of the options
            // first, then the field out of the part.
            o.*part.*field = read;
            return std::string();
          }};
}

// A flag that sets `field` of the options' part `part` to `value`.
template <class Part>
Option<MultiOptions> switch_to(std::string_view name, Part MultiOptions::*part,
                               bool Part::*field, bool value) {
  // The flag takes no value, so its row in the table fixes what is stored; --sequence-only and
  // --no-paralogs both store false.
  return {{name, 0, OptionValue::none},
          [part, field, value](MultiOptions& o, const std::string&, const std::string&) {
            o.*part.*field = value;
            return std::string();
          }};
}

}  // namespace

ScannedArgs parse_multi_args(const std::vector<std::string>& args, MultiOptions& options) {
  using O = MultiOptions;
  // Options that are a share of something stop at 1, since more would ask for more than the whole;
  // weights, --min-link and --ambiguity may go up to 100.
  const std::vector<Option<O>> table = {
      text("output", 'o', &O::output),
      text("edges", 0, &O::edges),
      text("html", 0, &O::html),
      text("work", 0, &O::work),
      text("meridox", 0, &O::meridox),
      whole("threads", 0, &O::threads, 1, 64),
      switch_to("sequence-only", &O::links, &LinkSettings::use_alignments, false),
      share("ratio", &O::links, &LinkSettings::ratio, 1),
      share("aligned-bonus", &O::links, &LinkSettings::aligned_bonus, 100),
      share("topology-weight", &O::links, &LinkSettings::topology_weight, 100),
      share("triangle-weight", &O::merge, &MergeSettings::triangle_weight, 100),
      share("class-support", &O::merge, &MergeSettings::class_support, 1),
      share("paralog-support", &O::merge, &MergeSettings::paralog_support, 1),
      share("min-link", &O::merge, &MergeSettings::min_link, 100),
      share("min-class-share", &O::merge, &MergeSettings::min_class_share, 1),
      share("member-support", &O::merge, &MergeSettings::member_support, 1),
      share("anchor-weight", &O::merge, &MergeSettings::anchor_weight, 100),
      share("ambiguity", &O::merge, &MergeSettings::ambiguity, 100),
      whole("refine-moves", 0, &O::refine_moves, 0, 1000000),
      whole("rounds", 0, &O::rounds, 0, 100),
      switch_to("no-paralogs", &O::merge, &MergeSettings::paralogs, false),
      flag("quiet", 'q', &O::quiet),
  };
  ScannedArgs scanned = read_args(args, table, options);
  // A scan error is returned before the checks below, so that a message about the manifest or the
  // output does not replace it.
  if (!scanned.error.empty()) return scanned;
  scanned.error = file_count_error(scanned.positionals, 1, 1, "MANIFEST");
  if (!scanned.error.empty()) return scanned;
  // Catches an empty value as well as an absent -o, since both leave the field empty. A lone "-"
  // passes here, and run_multi gives it its meaning.
  if (options.output.empty()) {
    scanned.error = "missing -o CLASSES";
    return scanned;
  }
  options.manifest = scanned.positionals[0];
  // Copied after the scan, so that the place of --threads and --rounds on the line does not
  // matter. The merge settings have no rows of their own for these two, and run_multi also reads
  // the thread count directly for its other steps.
  options.merge.threads = options.threads;
  options.merge.consensus_rounds = options.rounds;
  return scanned;
}

}  // namespace meridox::multi
