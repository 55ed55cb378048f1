// Labels that name a protein only once a leading '.' is added or dropped.
//
// The name index does not tell "X" from ".X" (CTrieTree::stored_tail), so a
// label ".X" of a score or pairs file is taken as the protein "X", and "X" as
// ".X". The readers that take labels note each such label here and warn once
// at the end of the file, in one wording.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class RelabelledLabels {
 public:
  // Most labels a warning names.
  static constexpr std::size_t kExamples = 3;

  // Notes one label (each time it is met).
  void note(std::string_view label);
  // Adds the labels noted by `other` (a later part of the same file).
  void add(const RelabelledLabels& other);

  long count() const { return count_; }
  // The first kExamples distinct labels noted.
  const std::vector<std::string>& first() const { return first_; }

  // Warns "N labels of PATH (X, Y, ...) name a protein only once a leading
  // '.' is added or dropped; CONSEQUENCE" when any label was noted.
  void warn(std::string_view path, std::string_view consequence) const;

 private:
  long count_ = 0;                  // labels noted, each time met
  std::vector<std::string> first_;  // the first few of them, each once
};
