// meridox-multi --html: the data of the classes' report page
// (report/html_page.hpp draws it): figures, class sizes, which species each
// class holds, the members, and the network of conserved interactions
// between classes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "multi/class_merging.hpp"
#include "multi/class_output.hpp"
#include "multi/multi_input.hpp"

namespace meridox::multi {

// The heat map of species against classes shows the first
// kHeatmapClasses classes (the largest); the graph of classes offers its
// kMaxGraphComponents largest components, each cut to its densest
// kMaxGraphClasses classes, as meridox-eval's page does with pairs.
constexpr std::size_t kHeatmapClasses = 300;
constexpr std::size_t kMaxGraphClasses = 300;
constexpr std::size_t kMaxGraphComponents = 25;

// The "classes" part of a page's data, as a JSON object; `classes` in the
// order of the classes file, `links` as conserved_class_links gives them.
std::string classes_report_json(const MultiInput& in, const std::vector<ProteinClass>& classes,
                                const ClassLinks& links);

}  // namespace meridox::multi
