// Measures of protein classes across several species against known groups
// (orthology groups): which classes hold proteins of one group only, how
// mixed the others are, how much of the proteomes the classes cover, and the
// pairs of proteins the classes imply for every two species.
//
// A protein is "SPECIES:name"; its group is known or not. A class is
// *annotated* when it holds at least two proteins of known group, and
// *correct* when it is annotated and all its proteins of known group share
// one group.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace meridox::eval {

// Classes and groups over numbered proteins and species.
struct ClassInput {
  std::vector<std::string> species_names;    // species, in order of their ids
  std::vector<int32_t> species;              // species id of each protein
  std::vector<int32_t> group;                // group id of each protein, -1 when not known
  std::vector<std::vector<int32_t>> classes; // the proteins of each class; a protein in one at most
};

// The figures of one species pair (x before y in species order).
struct SpeciesPairMeasures {
  int32_t x = 0, y = 0;                      // the two species
  int64_t implied = 0;                       // pairs (protein of x, protein of y) in one class
  int64_t implied_true = 0;                  // of them, pairs whose proteins share a group
  int64_t smaller = 0;                       // proteins of the smaller species (x when as large)
  int64_t smaller_matched = 0;               // of them, those whose class holds a protein of the
                                             // other species of their own group
  std::optional<double> node_correctness;    // smaller_matched / smaller
  std::optional<double> true_share;          // implied_true / implied
};

struct ClassMeasures {
  int64_t proteins = 0;                      // proteins of every species
  int64_t species = 0;                       // K
  int64_t classes = 0;                       // classes of at least one protein
  int64_t annotated = 0;                     // annotated classes
  int64_t correct = 0;                       // correct classes
  std::optional<double> specificity;         // correct / annotated
  int64_t correct_nodes = 0;                 // proteins in correct classes
  std::optional<double> correct_node_share;  // correct_nodes / proteins
  std::optional<double> mean_entropy;        // mean normalised entropy of the annotated classes
  int64_t covered = 0;                       // proteins in classes of two species or more
  std::optional<double> coverage;            // covered / proteins
  int64_t all_species = 0;                   // classes holding a protein of every species
  int64_t all_species_annotated = 0;         // of them, annotated
  int64_t all_species_correct = 0;           // of them, correct
  std::optional<double> all_species_specificity;  // all_species_correct / all_species_annotated
  std::vector<SpeciesPairMeasures> pairs;    // every two species, in species order
};

// The normalised entropy of a class from the counts of its proteins in each
// of its d groups: -sum p log p / log d, 0 when d is 1.
double normalised_entropy(const std::vector<int64_t>& group_counts);

ClassMeasures measure_classes(const ClassInput& input);

struct ClassFilesResult {
  ClassInput input;
  std::string error;  // empty on success; else "file:line: what is wrong"
};

// Reads a classes file (tab- or space-separated "SPECIES:name" tokens a line,
// optionally ending in the class score, a token without ':') and a groups
// file ("SPECIES:name" and its group a line). The proteins are those of both
// files; species are numbered in the order of their names. A protein named in
// two classes, or twice in the groups file, is an error.
ClassFilesResult read_class_files(const std::string& classes_path, const std::string& groups_path);

}  // namespace meridox::eval
