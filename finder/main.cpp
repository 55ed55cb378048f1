// CFinder_commandline: the k-clique communities of a protein interaction network.
#include <string>
#include <vector>

#include "common/diagnostics.hpp"
#include "common/finder_call.hpp"
#include "finder/interrupt_cleanup.hpp"
#include "finder/run_finder.hpp"

int main(int argc, char** argv) {
  meridox::set_program_name(meridox::kFinderName);
  finder::interrupts::remove_on_interrupt();
  return finder::run_finder(std::vector<std::string>(argv + 1, argv + argc));
}
