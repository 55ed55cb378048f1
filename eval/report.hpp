// The figures of one evaluation, as a table or as JSON.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "eval/class_measures.hpp"
#include "eval/quality_measures.hpp"

namespace meridox::eval {

struct Evaluation {
  AlignmentMeasures alignment;        // always present
  std::optional<TruthMeasures> truth;  // with --truth
  std::optional<GoMeasures> go;        // with --go
};

// The figures of the table, label and value as the table writes them.
using TableRows = std::vector<std::pair<std::string, std::string>>;
TableRows table_rows(const Evaluation& e);

// Two columns, one figure a line; shares with four decimals, "n/a" where a
// share has no denominator.
std::string format_table(const Evaluation& e);

// One JSON object with the same figures; shares with six decimals, null where
// the table says "n/a".
std::string format_json(const Evaluation& e);

// The class measures (meridox-eval --classes) in the same two forms; the
// figures of a species pair are labelled with the two species' names.
std::string format_class_table(const ClassMeasures& m, const std::vector<std::string>& species);
std::string format_class_json(const ClassMeasures& m, const std::vector<std::string>& species);

}  // namespace meridox::eval
