/*
 * Turns the program's arguments into a RunOptions and settles whether the run goes on.
 * handle_command_line() passes the arguments to parse_run_options(), which scans them against a
 * table of options, stores the positional arguments as files and checks their number. The
 * resulting request and error then go to answer_command_line(), whose answer becomes the return
 * value. The path helpers are for use after parsing, when an empty field means that the default
 * name applies.
 */
#include "driver/command_line.hpp"

#include <cstdint>
#include <cstdio>

#include "alignment/working_files.hpp"
#include "common/diagnostics.hpp"
#include "common/option_table.hpp"
#include "driver/state/run_state.hpp"

using meridox::custom;
using meridox::flag;
using meridox::Option;
using meridox::ScannedArgs;
using meridox::text;

// An empty argument, as in --ontology "", counts as not given and also selects the default.
std::string RunOptions::ontology_path() const {
  return ontology.empty() ? std::string(ontology_file) : ontology;
}

std::string RunOptions::associations_path() const {
  return associations.empty() ? std::string(gene_association_file) : associations;
}

// The literal joined to a std::string makes the whole chain of + a string; two bare literals could
// not be added. Options are described here by hand, so a change to the table in
// parse_run_options() needs a matching change in this text.
std::string usage_text() {
  return
      "usage: meridox [OPTIONS] NETWORK_A NETWORK_B SCORES [ANNOTATIONS]\n"
      "\n"
      "Aligns two protein-protein interaction networks.\n"
      "\n"
      "  NETWORK_A, NETWORK_B  interaction networks: two protein names a line\n"
      "  SCORES                sequence similarity triples: name name score\n"
      "  ANNOTATIONS           protein-to-GO annotation file; selects the mode\n"
      "                        that blends in functional similarity (it also\n"
      "                        reads gene_ontology.1_2.obo and\n"
      "                        intact.gene_assocs.txt from the working folder)\n"
      "Any input may be gzip-compressed.\n"
      "\n"
      "Writes " + std::string(meridox::kAlignedPairsFile) + " (aligned pairs) and\n" +
      meridox::kConservedEdgesFile + " (conserved interactions) in the\n"
      "working folder, the current one unless -C names another.\n"
      "\n"
      "  -C, --workdir DIR     working folder for the communities files, the\n"
      "                        finder's scratch folders and the results; made\n"
      "                        when missing (input paths stay relative to the\n"
      "                        current folder)\n"
      "  --ontology FILE       Gene Ontology file of the function mode\n"
      "                        (default: gene_ontology.1_2.obo in the working folder)\n"
      "  --associations FILE   association file of the function mode\n"
      "                        (default: intact.gene_assocs.txt in the working folder)\n"
      "  --finder PATH         community finder to run (default:\n"
      "                        ./CFinder_commandline in the working folder, else\n"
      "                        the CFinder_commandline installed beside meridox)\n"
      "  --recompute-communities\n"
      "                        run the finder again for both networks, replacing\n"
      "                        the communities files (by default existing ones are\n"
      "                        reused, whatever network they were made from)\n"
      "  --report[=FILE]       print what the inputs cover (proteins, scores,\n"
      "                        annotations) on standard error, or into FILE\n"
      "  -q, --quiet           print no progress lines\n"
      "  -h, --help            show this help and exit\n"
      "  --version             show the version and exit\n"
      "  --                    end of the options\n"
      "\n"
      "Exit status: 0 success, 1 error in a run, 2 bad command line.\n";
}

namespace {

// --report alone asks for the coverage report on standard error, --report=FILE in FILE.
std::string read_report(RunOptions& o, const std::string&, const std::string& value) {
  // Both fields are set on each call, so a later call with an empty value drops a FILE given
  // earlier. The empty return holds for any value: nothing is rejected here.
  o.report = true;
  o.report_file = value;
  return "";
}

}  // namespace

ScannedArgs parse_run_options(const std::vector<std::string>& args, RunOptions& options) {
  // Each entry ties a long name to the RunOptions member it fills. The second argument is the
  // short letter, or 0 for the options that the usage text shows without one.
  const std::vector<Option<RunOptions>> table = {
      text("workdir", 'C', &RunOptions::workdir),
      text("ontology", 0, &RunOptions::ontology),
      text("associations", 0, &RunOptions::associations),
      text("finder", 0, &RunOptions::finder),
      flag("quiet", 'q', &RunOptions::quiet),
      flag("recompute-communities", 0, &RunOptions::recompute),
      custom("report", 0, meridox::OptionValue::optional, read_report),
  };
  ScannedArgs scanned = meridox::read_args(args, table, options);
  // Copied even when the scan failed, so a caller must look at the error before using the files.
  options.files = scanned.positionals;
  // Files beyond the fourth are ignored.
  if (scanned.error.empty()) {
    // Runs only after a clean scan, so that an earlier error is not replaced by one about the file
    // count. Two files are too few, three select the plain mode and four or more the function
    // mode; SIZE_MAX leaves the number open at the top.
    scanned.error = meridox::file_count_error(options.files, 3, SIZE_MAX,
                                              "NETWORK_A NETWORK_B SCORES [ANNOTATIONS]");
  }
  return scanned;
}

int handle_command_line(int argc, char** argv, RunOptions& options) {
  // Skips argv[0], the program's name, so argc must be at least 1.
  const ScannedArgs scanned =
      parse_run_options(std::vector<std::string>(argv + 1, argv + argc), options);
  return meridox::answer_command_line(scanned.request, scanned.error, usage_text);
}
