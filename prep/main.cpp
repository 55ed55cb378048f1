// meridox-prep: converts public database files into meridox's inputs.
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
  PrepOptions options;
  // The options are filled while the arguments are parsed, so they are ready for the conversion.
  const meridox::ScannedArgs scanned =
      parse_prep_args(std::vector<std::string>(argv + 1, argv + argc), options);
  const int status = meridox::answer_command_line(scanned.request, scanned.error, prep_usage);
  // Zero or more is an exit status and ends the run before any input is converted; a negative one
  // goes on.
  if (status >= 0) return status;
  if (options.command == "scores") {
    convert_scores(options);
  } else if (options.command == "ids") {
    rename_ids(options);
  } else {
    convert_network(options);
  }
  return 0;
}
