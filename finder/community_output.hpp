// Writes the communities folder so that it appears complete or not at all:
// everything goes to a hidden folder beside OUTDIR, renamed to OUTDIR at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "finder/clique_percolation.hpp"
#include "finder/network_graph.hpp"

namespace finder {

class OutputFolder {
 public:
  OutputFolder() = default;
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;
  // Removes the hidden folder unless it was committed.
  ~OutputFolder();

  // Checks that `target` can become the output folder (it must not exist, or be
  // an empty folder) and creates the hidden folder beside it.
  bool create(const std::string& target, std::string& error);
  // Writes k=K/communities: the `comments` as "# " lines, then one line per
  // community, "<label>: " followed by each member's name and a blank.
  bool write_level(int32_t k, const Communities& communities, const Graph& graph,
                   const std::vector<std::string>& comments, std::string& error);
  // Renames the hidden folder to the target.
  bool commit(std::string& error);

 private:
  std::string target_;     // the folder asked for
  std::string staging_;    // the hidden folder written to; empty once committed or removed
};

}  // namespace finder
