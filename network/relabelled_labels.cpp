/*
 * Tallies noted labels with a few distinct examples, joins the tallies of a file's parts and words
 * the closing warning.
 */
#include "network/relabelled_labels.hpp"

#include <algorithm>

#include "common/diagnostics.hpp"
#include "common/example_list.hpp"

void RelabelledLabels::note(std::string_view label) {
  ++count_;
  // A repeated label still raises count_, but takes no second place among the examples.
  if (first_.size() < kExamples && std::find(first_.begin(), first_.end(), label) == first_.end())
    first_.emplace_back(label);
}

void RelabelledLabels::add(const RelabelledLabels& other) {
  count_ += other.count_;
  // Parts must be added in file order, or first_ would not hold the earliest labels.
  for (const std::string& label : other.first_)
    if (first_.size() < kExamples && std::find(first_.begin(), first_.end(), label) == first_.end())
      first_.push_back(label);
}

void RelabelledLabels::warn(std::string_view path, std::string_view consequence) const {
  if (count_ == 0) return;
  meridox::warn(std::to_string(count_) + " labels of " + std::string(path) + " (" +
                meridox::example_list(first_, count_) + ") name a protein only once a leading '.' is added or dropped; " +
                std::string(consequence));
}
