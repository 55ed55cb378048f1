// The record kept beside a communities file that meridox gathered, telling
// which network it was made from, so that a later run given another network
// can say that the file it reuses may be stale.
//
// The record is the small text file "NAME.source" beside the communities
// file NAME, two lines:
//   network BYTES CRC
//   communities BYTES CRC
// with the length and the CRC-32 (hexadecimal) of each file's text (a gzip
// file's text once inflated). The communities file's own format is unchanged.
#pragma once

#include <string>

// The name of the record beside the communities file `communities`.
std::string record_name(const std::string& communities);

// Writes the record of the communities file `communities`, just gathered
// from the network whose text is in the file `network_input`; a record that
// cannot be written is warned about (the file is still used), and an older
// record that no longer holds is removed first.
void write_communities_record(const std::string& communities, const std::string& network_input);

// Warns when the record beside the existing communities file `communities`
// still describes it (its text is the one recorded) and names a network
// whose text differs from that of `network_path`. Says nothing without a
// record, when the communities file changed since, or when the network
// cannot be read again (a pipe).
void check_communities_record(const std::string& communities, const std::string& network_path);
