#include "driver/command_line.hpp"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "state/run_state.hpp"

std::string RunOptions::ontology_path() const {
  return ontology.empty() ? std::string(ontology_file) : ontology;
}

std::string RunOptions::associations_path() const {
  return associations.empty() ? std::string(gene_association_file) : associations;
}

namespace {
constexpr char kUsageLine[] = "usage: meridox [OPTIONS] NETWORK_A NETWORK_B SCORES [ANNOTATIONS]\n";
}  // namespace

std::string usage_text() {
  return std::string(kUsageLine) +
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
      "Writes net1_net2.meridox.nodes_algn.txt (aligned pairs) and\n"
      "net1_net2.meridox.edges_algn.txt (conserved interactions) in the\n"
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

// The option that takes a value, or nullptr: the field it fills.
std::string* value_field(RunOptions& o, std::string_view name) {
  if (name == "-C" || name == "--workdir") return &o.workdir;
  if (name == "--ontology") return &o.ontology;
  if (name == "--associations") return &o.associations;
  if (name == "--finder") return &o.finder;
  return nullptr;
}

// Sets the flag named `name`; false when no flag has that name.
bool set_flag(RunOptions& o, std::string_view name) {
  if (name == "-q" || name == "--quiet") {
    o.quiet = true;
  } else if (name == "-h" || name == "--help") {
    o.help = true;
  } else if (name == "--version") {
    o.version = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::optional<RunOptions> parse_run_options(const std::vector<std::string>& args,
                                            std::string& error) {
  RunOptions o;
  bool options_ended = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (options_ended || arg.size() < 2 || arg[0] != '-') {
      o.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    // A long option may carry its value after "=".
    const std::size_t eq = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, eq);
    if (name == "--report") {
      // Its value only ever follows "=": "--report a.net" is a flag and a file.
      o.report = true;
      if (eq != std::string::npos) {
        o.report_file = arg.substr(eq + 1);
        if (o.report_file.empty()) {
          error = "option --report needs a non-empty value after =";
          return std::nullopt;
        }
      }
      continue;
    }
    if (std::string* field = value_field(o, name)) {
      if (eq != std::string::npos) {
        *field = arg.substr(eq + 1);
      } else if (k + 1 < args.size()) {
        *field = args[++k];
      } else {
        error = "option " + name + " needs a value";
        return std::nullopt;
      }
      if (field->empty()) {
        error = "option " + name + " needs a non-empty value";
        return std::nullopt;
      }
    } else if (eq != std::string::npos || !set_flag(o, name)) {
      error = "unknown option " + arg + " (use -- before a file name that starts with -)";
      return std::nullopt;
    }
  }
  return o;
}

int handle_command_line(int argc, char** argv, RunOptions& options) {
  std::string error;
  std::optional<RunOptions> parsed =
      parse_run_options(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!parsed) {
    meridox::warn(error);
    std::fprintf(stderr, "%s(meridox --help lists the options)\n", kUsageLine);
    return 2;
  }
  if (parsed->help) {
    std::fputs(usage_text().c_str(), stdout);
    return 0;
  }
  if (parsed->version) {
    std::printf("meridox %s\n", MERIDOX_VERSION);
    return 0;
  }
  if (parsed->files.size() < 3) {
    std::fputs(usage_text().c_str(), stderr);
    return 2;
  }
  options = std::move(*parsed);
  return -1;
}

namespace {

void check_readable(const std::string& path, const std::string& hint = "") {
  std::string error;
  std::FILE* f = meridox::open_text_file(path, error);
  if (f == nullptr) meridox::fail_to_open(path, error + hint);
  std::fclose(f);
}

// Why a default file of the function mode is looked for, and how to name another.
std::string default_hint(bool named, const char* what, const char* option) {
  if (named) return "";
  return std::string(" (the function mode's default ") + what + ", looked for in the working " +
         "folder; " + option + " FILE names another)";
}

}  // namespace

void check_inputs_readable(const RunOptions& options, bool ontology_named,
                           bool associations_named) {
  for (std::size_t k = 0; k < 3; ++k) check_readable(options.files[k]);
  if (options.function_mode()) {
    check_readable(options.files[3]);
    check_readable(options.ontology_path(),
                   default_hint(ontology_named, "ontology file", "--ontology"));
    check_readable(options.associations_path(),
                   default_hint(associations_named, "association file", "--associations"));
  }
}
