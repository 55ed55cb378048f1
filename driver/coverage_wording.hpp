// The wording of the coverage checks' messages, per kind of file: the
// figures ("X of the N proteins of network A ..."), the labels or
// identifiers that miss the networks' names narrowly, and the meridox-prep
// step that mends each kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/coverage_report.hpp"
#include "network/name_variants.hpp"

namespace coverage_wording {

// The files whose labels are surveyed, for the wording of messages.
enum class Source { kScores, kAnnotations };

std::string num(long n);

// "X of the N proteins of network A and Y of the M of network B".
std::string of_both(int32_t a, int32_t size_a, int32_t b, int32_t size_b);

// Whether `count` proteins are a tenth of a network of `size` or more.
bool a_tenth(int32_t count, int32_t size);

// One warning per variant whose labels reach a tenth of a network's proteins
// or more: with `covered`, only proteins it leaves unset count (warnings);
// without, every protein reached counts (likely causes of a refusal). True
// when a line was printed.
bool warn_variants(const std::string& path, Source source, const char* side,
                   const VariantTallies& tallies, int32_t proteins,
                   const std::vector<char>* covered);

// The same for identifiers whose symbol (token 3) names a protein.
bool warn_symbols(const std::string& path, const char* side, const VariantTally& tally,
                  int32_t proteins, const std::vector<char>* covered);

// Report lines for the variants of one network.
void report_variants(CoverageReport& report, const std::string& head, const char* what,
                     const char* side, const VariantTallies& tallies,
                     const std::vector<char>& covered, const char* uncovered);

// "N labels name no protein (X, Y, Z, ...)", or "0 labels name no protein".
std::string nameless(long count, const std::vector<std::string>& examples, const char* one,
                     const char* many);

// What the first line with text of a file that gave no term looks like
// ("; it looks like ..."), or "".
std::string format_hint(const std::string& path);

}  // namespace coverage_wording
