#include "driver/command_line.hpp"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"
#include "state/run_state.hpp"

std::string usage_text() {
  return
      "usage: meridox NETWORK_A NETWORK_B SCORES [ANNOTATIONS]\n"
      "\n"
      "Aligns two protein-protein interaction networks.\n"
      "\n"
      "  NETWORK_A, NETWORK_B  interaction networks: two protein names a line\n"
      "  SCORES                sequence similarity triples: name name score\n"
      "  ANNOTATIONS           protein-to-GO annotation file; selects the mode\n"
      "                        that blends in functional similarity (it also\n"
      "                        needs gene_ontology.1_2.obo and\n"
      "                        intact.gene_assocs.txt in the working directory)\n"
      "\n"
      "Writes net1_net2.meridox.nodes_algn.txt (aligned pairs) and\n"
      "net1_net2.meridox.edges_algn.txt (conserved interactions) in the\n"
      "working directory.\n"
      "\n"
      "  -h, --help     show this help and exit\n"
      "  --version      show the version and exit\n"
      "\n"
      "Exit status: 0 success, 1 error in a run, 2 bad command line.\n";
}

int handle_command_line(int argc, char** argv) {
  if (argc == 2) {
    std::string_view arg = argv[1];
    if (arg == "-h" || arg == "--help") {
      std::fputs(usage_text().c_str(), stdout);
      return 0;
    }
    if (arg == "--version") {
      std::printf("meridox %s\n", MERIDOX_VERSION);
      return 0;
    }
  }
  if (argc < 4) {
    std::fputs(usage_text().c_str(), stderr);
    return 2;
  }
  return -1;
}

namespace {

void check_readable(const char* path) {
  std::string error;
  std::FILE* f = meridox::open_text_file(path, error);
  if (f == nullptr) meridox::fail_to_open(path, error);
  std::fclose(f);
}

}  // namespace

void check_inputs_readable(int argc, char** argv) {
  for (int k = 1; k <= 3; ++k) check_readable(argv[k]);
  if (argc > 4) {
    check_readable(argv[4]);
    check_readable(ontology_file);
    check_readable(gene_association_file);
  }
}
