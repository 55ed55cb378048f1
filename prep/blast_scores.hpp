// meridox-prep scores: BLAST+ or DIAMOND tabular hits to meridox's score
// triples, one line per unordered pair of proteins with its largest score.
#pragma once

#include "prep/prep_options.hpp"

namespace meridox::prep {

// -log10(E) is capped here (an E-value of 0 gives it too).
constexpr double kMaxLogEvalue = 180.0;

// The accession inside a FASTA-style id: the second '|'-separated field
// ("sp|P12345|NAME_HUMAN" gives "P12345"); an id without '|' as it is.
std::string_view plain_accession(std::string_view id);

// The score of an E-value: -log10(E), at most kMaxLogEvalue, at least 0.
double evalue_score(double evalue);

// Reads every file of `options` and writes the triples on standard output
// or into the file of -o. Malformed lines, or no hit at all, end the run
// with status 1 before anything is written. Labels lose STRING's taxon
// prefix and, of FASTA-style ids, all but the accession (unless keep_ids).
void convert_scores(const PrepOptions& options);

}  // namespace meridox::prep
