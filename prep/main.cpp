// meridox-prep: converts public database files into meridox's inputs.
#include <cstdio>
#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "prep/blast_scores.hpp"
#include "prep/id_rename.hpp"
#include "prep/network_convert.hpp"
#include "prep/prep_options.hpp"

int main(int argc, char** argv) {
  using namespace meridox::prep;
  meridox::set_program_name("meridox-prep");
  std::string error;
  auto options = parse_prep_args(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    meridox::warn(error);
    std::fputs(prep_usage().c_str(), stderr);
    return 2;
  }
  if (options->help) {
    std::fputs(prep_usage().c_str(), stdout);
    return 0;
  }
  if (options->command == "scores") {
    convert_scores(*options);
  } else if (options->command == "ids") {
    rename_ids(*options);
  } else {
    convert_network(*options);
  }
  return 0;
}
