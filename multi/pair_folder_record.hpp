// What each pairwise run's folder was made from.
//
// Beside meridox's files, the folder WORK/X-Y of a pair holds the file
// "meridox-multi.inputs": one line for each input of the run, the network of
// X, the network of Y and their score file, each with its size and CRC-32:
//   network X SIZE CRC
//   network Y SIZE CRC
//   scores SIZE CRC
// meridox reuses the communities files it finds in its folder, so a folder
// made from other inputs would give an alignment on stale communities: such a
// folder's communities files are removed before the pair is aligned again.
#pragma once

#include <string>

namespace meridox::multi {

// The name of the record in a pair's folder.
inline constexpr char kInputsRecordFile[] = "meridox-multi.inputs";

// The record of a run on these inputs; "" when one of them cannot be
// fingerprinted (not a regular file, or unreadable), and so never matches.
std::string inputs_record(const std::string& species_x, const std::string& network_x,
                          const std::string& species_y, const std::string& network_y,
                          const std::string& scores);

// Why the folder `folder` cannot be reused for a run whose record is
// `record` ("" when it can): it holds communities files but no record of
// their inputs, or a record naming other inputs (the first that differs is
// named). A folder without communities files can always be reused.
std::string stale_reason(const std::string& folder, const std::string& record);

// Removes the folder's communities files and its record (before a run that
// makes them again); ends the program with a message when one stays.
void clear_stale_folder(const std::string& folder);

// Writes the record into the folder after a run; ends the program with a
// message when it cannot be written.
void write_inputs_record(const std::string& folder, const std::string& record);

}  // namespace meridox::multi
