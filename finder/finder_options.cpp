/*
 * The help text and the option table of the command line sit side by side here and must agree.
 * Parsing fills FinderOptions through the table, then checks what the table does not express: that
 * a network and an output folder were named. The first error found is the one returned.
 */
#include "finder/finder_options.hpp"

#include "common/option_table.hpp"

namespace finder {

// The literals join into one string, so each line carries its own newline. The text repeats facts
// kept elsewhere: the line format of OutputFolder::write_level and the cost of a search step in
// ProteinBudget. Change them together. By its figures, -t 0.5 allows 500,000,000 units, enough for
// 5,000,000 search steps at 100 each.
std::string finder_usage() {
  return
      "usage: CFinder_commandline -i NETWORK_FILE -o OUTDIR [-t SECONDS] [-v]\n"
      "\n"
      "Finds the k-clique communities of a protein interaction network for every k\n"
      "from 3 to the size of its largest clique (clique percolation).\n"
      "\n"
      "  -i NETWORK_FILE  interactions, one a line: the first two whitespace-separated\n"
      "                   names of a line interact; the rest of the line is ignored\n"
      "  -o OUTDIR        folder to create; it must not exist (or be empty). For each k\n"
      "                   with communities it holds OUTDIR/k=K/communities, one\n"
      "                   community a line: a label such as \"0:\", then the member\n"
      "                   names, each followed by one blank; members in order of\n"
      "                   first appearance in NETWORK_FILE, larger communities\n"
      "                   first. Lines starting with \"#\" are comments.\n"
      "  -t SECONDS       work allowed for the clique search around any one protein:\n"
      "                   finding the maximal cliques that start from it and relating\n"
      "                   them to the others (a safeguard against pathological dense\n"
      "                   cores; decimals allowed; 0, the default, means no limit).\n"
      "                   It is counted in units of work, never timed, so results do\n"
      "                   not depend on the machine or its load: each second allows\n"
      "                   1,000,000,000 units; a step of the clique search costs 100,\n"
      "                   each protein read or clique met while relating cliques\n"
      "                   through the protein 1 (see the README). A search that\n"
      "                   reaches it is cut short: the communities found are still\n"
      "                   written, marked incomplete by a \"#\" line, the cut proteins\n"
      "                   are named on standard error and the exit status is 3.\n"
      "  -v               print counts and timings on standard error\n"
      "  -h, --help       show this help and exit\n"
      "  --version        show the version and exit\n"
      "\n"
      "Options may come in any order. The results appear under OUTDIR only once\n"
      "complete; until then they are written to a hidden folder beside it.\n"
      "\n"
      "Exit status: 0 success, 1 error (unreadable network, OUTDIR cannot be made or\n"
      "written), 2 bad command line, 3 results written but a search was cut short.\n";
}

meridox::ScannedArgs parse_finder_options(const std::vector<std::string>& args,
                                          FinderOptions& options) {
  using namespace meridox;
  // Each row ties a letter to the member that receives its value. A new option needs a member, a
  // row here and a line in finder_usage. Zero must stay acceptable for -t, since it means no
  // limit.
  const std::vector<Option<FinderOptions>> table = {
      text("", 'i', &FinderOptions::network),
      text("", 'o', &FinderOptions::outdir),
      number("", 't', &FinderOptions::time_cap, NumberSign::non_negative),
      flag("", 'v', &FinderOptions::verbose),
  };
  ScannedArgs scanned = read_args(args, table, options);
  if (!scanned.error.empty()) return scanned;
  scanned.error = file_count_error(scanned.positionals, 0, 0, "");
  // Only emptiness is tested, so an empty name counts as missing. With both names missing, just
  // the network is reported. By now `options` has been filled, so a caller must look at the error
  // before using it.
  if (scanned.error.empty() && options.network.empty()) {
    scanned.error = "the network file is missing (-i NETWORK_FILE)";
  }
  if (scanned.error.empty() && options.outdir.empty()) {
    scanned.error = "the output folder is missing (-o OUTDIR)";
  }
  return scanned;
}

}  // namespace finder
