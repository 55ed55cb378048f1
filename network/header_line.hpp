// The warning about a network file whose first line may be a header
// ("protein1 protein2"), which the network format does not have: such a line
// is read as an interaction of two proteins named by the header's words.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/network_lines.hpp"
#include "network/interaction_network.hpp"

// Whether a program that runs this one warns about the networks itself (then
// this one does not repeat it): marked in this process's environment.
bool parent_warns_of_networks();

// The entry ("NAME=VALUE") that marks a child's environment so: for a
// program that starts children reading the networks it warns about.
std::string parent_warns_marker();

// Whether a score names the protein `name` (a self-score or a cross score).
using ScoredName = std::function<bool(std::string_view name)>;

// Warns "PATH:LINE: ..." when `first`, the first line of the network read
// from `path` as NetworkLines::lone_first_line() gives it, may be a header:
// neither of its names stands on any other line of the network, and
// `scored` is false for both (pass nullptr where a program reads no scores).
// Silent when `first` is null or parent_warns_of_networks().
void warn_header_line(const meridox::NetworkLines::FirstLine* first, const std::string& path,
                      const ScoredName& scored);

// The same for a network read into `graph`, `scored` taking its protein ids.
void warn_header_line(const CGraph& graph, const std::string& path,
                      const std::function<bool(int32_t id)>& scored);
