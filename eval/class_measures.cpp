/*
 * Measures how well classes of proteins from several species agree with known groups.
 * read_class_files parses the class file, then the group file, through one ProteinNumbers, and
 * finish turns what was met into a ClassInput; the first bad line ends the read through
 * result.error. measure_classes takes species sizes first, adds up counts class by class, and
 * divides at the end. A group id of -1 means unknown and keeps a protein out of group comparisons,
 * though it still counts towards class and species sizes.
 */
#include "eval/class_measures.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "common/diagnostics.hpp"
#include "common/text_input.hpp"

namespace meridox::eval {

namespace {

// An empty whole gives no value rather than 0, so "nothing to measure" stays distinct from "none
// matched".
std::optional<double> share(int64_t part, int64_t whole) {
  if (whole == 0) return std::nullopt;
  return static_cast<double>(part) / static_cast<double>(whole);
}

// Proteins of known group in one class, counted by group, ascending by group.
std::vector<std::pair<int32_t, int64_t>> group_counts(const ClassInput& in,
                                                      const std::vector<int32_t>& members) {
  std::map<int32_t, int64_t> counts;
  for (int32_t p : members) {
    if (in.group[p] >= 0) ++counts[in.group[p]];
  }
  return {counts.begin(), counts.end()};
}

// Adds one class's implied pairs to the figures of every species pair.
void add_implied_pairs(const ClassInput& in, const std::vector<int32_t>& members,
                       const std::vector<int64_t>& species_size,
                       std::vector<SpeciesPairMeasures>& pairs) {
  const auto k = static_cast<int32_t>(in.species_names.size());
  // Proteins of the class by species, and by (species, group) for known groups.
  std::vector<int64_t> per_species(k, 0);
  std::map<std::pair<int32_t, int32_t>, int64_t> per_group;  // (group, species) -> proteins
  for (int32_t p : members) {
    ++per_species[in.species[p]];
    if (in.group[p] >= 0) ++per_group[{in.group[p], in.species[p]}];
  }
  for (SpeciesPairMeasures& m : pairs) {
    // Every cross-species pairing within the class counts, known group or not: 3 proteins of x and
    // 4 of y imply 12 pairs.
    m.implied += per_species[m.x] * per_species[m.y];
    // On equal sizes x is taken as the smaller side.
    const bool x_smaller = species_size[m.x] <= species_size[m.y];
    for (const auto& [key, count] : per_group) {
      if (key.second != m.x) continue;
      auto other = per_group.find({key.first, m.y});
      if (other == per_group.end()) continue;
      // With 2 proteins of x and 3 of y in one group, this adds 6 true pairs, and the next line
      // adds 2 matched proteins if x is the smaller species, otherwise 3.
      m.implied_true += count * other->second;
      m.smaller_matched += x_smaller ? count : other->second;
    }
  }
}

}  // namespace

// Shannon entropy divided by its maximum for this number of groups, so 0 means one group and 1 an
// even split. Counts {3, 1} give 0.562 / 0.693, about 0.81. Each count must be positive, since a
// zero would turn the sum into NaN; group_counts yields only groups it has met. Fewer than two
// groups return early because log(1) = 0 would be the divisor.
double normalised_entropy(const std::vector<int64_t>& group_counts) {
  if (group_counts.size() < 2) return 0.0;
  int64_t total = 0;
  for (int64_t c : group_counts) total += c;
  double h = 0.0;
  for (int64_t c : group_counts) {
    const double p = static_cast<double>(c) / static_cast<double>(total);
    h -= p * std::log(p);
  }
  return h / std::log(static_cast<double>(group_counts.size()));
}

ClassMeasures measure_classes(const ClassInput& in) {
  ClassMeasures m;
  const auto k = static_cast<int32_t>(in.species_names.size());
  m.proteins = static_cast<int64_t>(in.species.size());
  m.species = k;
  std::vector<int64_t> species_size(k, 0);
  for (int32_t s : in.species) ++species_size[s];
  // Pairs are listed once with x < y: three species give (0,1), (0,2) and (1,2).
  for (int32_t x = 0; x < k; ++x) {
    for (int32_t y = x + 1; y < k; ++y) {
      SpeciesPairMeasures p;
      p.x = x;
      p.y = y;
      p.smaller = std::min(species_size[x], species_size[y]);
      m.pairs.push_back(p);
    }
  }
  double entropy_sum = 0.0;
  for (const auto& members : in.classes) {
    if (members.empty()) continue;
    ++m.classes;
    std::vector<int32_t> spanned;
    for (int32_t p : members) spanned.push_back(in.species[p]);
    std::sort(spanned.begin(), spanned.end());
    // Distinct species remain: members of species 2, 0, 2 leave {0, 2}, so all three proteins
    // count as covered, but with k = 3 the class does not span all species.
    spanned.erase(std::unique(spanned.begin(), spanned.end()), spanned.end());
    if (spanned.size() >= 2) m.covered += static_cast<int64_t>(members.size());
    const bool all = static_cast<int32_t>(spanned.size()) == k;
    if (all) ++m.all_species;

    const auto groups = group_counts(in, members);
    int64_t known = 0;
    std::vector<int64_t> counts;
    for (const auto& [g, c] : groups) {
      known += c;
      counts.push_back(c);
    }
    // Done before the test on known, so classes with too few known groups still contribute their
    // implied pairs.
    add_implied_pairs(in, members, species_size, m.pairs);
    // One known protein cannot agree or disagree with another, so such a class stays out of
    // specificity and entropy.
    if (known < 2) continue;
    ++m.annotated;
    if (all) ++m.all_species_annotated;
    entropy_sum += normalised_entropy(counts);
    if (groups.size() == 1) {
      ++m.correct;
      // The whole class is credited, including members of unknown group: two known proteins that
      // agree plus one unknown add 3.
      m.correct_nodes += static_cast<int64_t>(members.size());
      if (all) ++m.all_species_correct;
    }
  }
  m.specificity = share(m.correct, m.annotated);
  m.correct_node_share = share(m.correct_nodes, m.proteins);
  if (m.annotated > 0) m.mean_entropy = entropy_sum / static_cast<double>(m.annotated);
  m.coverage = share(m.covered, m.proteins);
  m.all_species_specificity = share(m.all_species_correct, m.all_species_annotated);
  for (SpeciesPairMeasures& p : m.pairs) {
    p.node_correctness = share(p.smaller_matched, p.smaller);
    p.true_share = share(p.implied_true, p.implied);
  }
  return m;
}

namespace {

// Numbers the proteins and species of both files as they are met; species
// are renumbered by name once both are read.
class ProteinNumbers {
 public:
  // The protein of `token`, numbered when new; -1 when the token is not
  // SPECIES:name with both parts non-empty.
  int32_t protein(std::string_view token) {
    const auto colon = token.find(':');
    // The first colon splits the token, so "a:b:c" belongs to species "a".
    if (colon == 0 || colon == std::string_view::npos || colon + 1 == token.size()) return -1;
    const auto [it, added] =
        proteins_.try_emplace(std::string(token), static_cast<int32_t>(species_of_.size()));
    // A protein's id is its index in both species_of_ and group_, so the two must grow together.
    if (added) {
      const auto [s, new_species] = species_.try_emplace(
          std::string(token.substr(0, colon)), static_cast<int32_t>(species_.size()));
      species_of_.push_back(s->second);
      group_.push_back(-1);
    }
    return it->second;
  }
  int32_t group(std::string_view name) {
    return groups_.try_emplace(std::string(name), static_cast<int32_t>(groups_.size()))
        .first->second;
  }
  std::vector<int32_t>& groups_of_proteins() { return group_; }

  // The input with species numbered in the order of their names.
  ClassInput finish(std::vector<std::vector<int32_t>> classes) {
    // Empties group_ into the result, so this must be the last call on the object.
    ClassInput in;
    std::vector<int32_t> renumber(species_.size());
    for (const auto& [name, id] : species_) {  // std::map: ascending names
      // If "b" was met first (id 0) and "a" second (id 1), the walk gives "a" 0 and "b" 1, making
      // species order independent of file order.
      renumber[id] = static_cast<int32_t>(in.species_names.size());
      in.species_names.push_back(name);
    }
    for (int32_t s : species_of_) in.species.push_back(renumber[s]);
    in.group = std::move(group_);
    in.classes = std::move(classes);
    return in;
  }

 private:
  std::unordered_map<std::string, int32_t> proteins_;  // token -> protein id
  std::map<std::string, int32_t> species_;             // name -> id in order of meeting
  std::unordered_map<std::string, int32_t> groups_;    // group name -> id
  std::vector<int32_t> species_of_;                    // species id of each protein
  std::vector<int32_t> group_;                         // group id of each protein, -1 unknown
};

std::string where(const TextInput& in) { return in.name() + ":" + std::to_string(in.line()) + ": "; }

std::string not_a_protein(std::string_view token) {
  return "\"" + std::string(token) + "\" is not a protein written as SPECIES:name";
}

}  // namespace

ClassFilesResult read_class_files(const std::string& classes_path,
                                  const std::string& groups_path) {
  ClassFilesResult result;
  ProteinNumbers numbers;
  std::vector<std::vector<int32_t>> classes;
  std::vector<int32_t> class_of;  // class of each protein met, -1 when none
  TextInput in;
  if (!in.open(classes_path)) {
    result.error = cannot_open_text(classes_path, in.error());
    return result;
  }
  std::string_view line;
  while (in.next_line(line)) {
    Tokens tokens(line);
    std::vector<int32_t> members;
    std::string_view token, last_plain;
    while (tokens.next(token)) {
      // A token without a colon is accepted only at the end of a line. "A:x B:y 0.9" passes, while
      // "A:x 0.9 B:y" fails on reaching B:y, with the message naming 0.9.
      if (!last_plain.empty()) {
        result.error = where(in) + not_a_protein(last_plain);
        return result;
      }
      if (token.find(':') == std::string_view::npos) {
        last_plain = token;  // the class score, when it is the last token
        continue;
      }
      const int32_t p = numbers.protein(token);
      if (p < 0) {
        result.error = where(in) + not_a_protein(token);
        return result;
      }
      if (static_cast<int32_t>(class_of.size()) <= p) class_of.resize(p + 1, -1);
      if (class_of[p] >= 0) {
        result.error = where(in) + "\"" + std::string(token) + "\" is in two classes (line " +
                       std::to_string(class_of[p]) + ")";
        return result;
      }
      // Keeps the line number, so a duplicate's message can point to the first use; a repeat
      // within one line is refused too.
      class_of[p] = static_cast<int32_t>(in.line());
      members.push_back(p);
    }
    // A line holding no proteins, such as a lone score, makes no class.
    if (!members.empty()) classes.push_back(std::move(members));
  }
  TextInput groups;
  if (!groups.open(groups_path)) {
    result.error = cannot_open_text(groups_path, groups.error());
    return result;
  }
  while (groups.next_line(line)) {
    Tokens tokens(line);
    std::string_view token, group;
    if (!tokens.next(token)) continue;
    if (!tokens.next(group)) {
      result.error = where(groups) + "expected a protein and its group";
      return result;
    }
    // A protein met only in this file is numbered as well. It belongs to no class but enlarges the
    // protein total and its species' size, which lowers shares such as coverage.
    const int32_t p = numbers.protein(token);
    if (p < 0) {
      result.error = where(groups) + not_a_protein(token);
      return result;
    }
    auto& group_of = numbers.groups_of_proteins();
    // A second entry is refused even when it repeats the same group.
    if (group_of[p] >= 0) {
      result.error = where(groups) + "\"" + std::string(token) + "\" is given a group twice";
      return result;
    }
    group_of[p] = numbers.group(group);
  }
  result.input = numbers.finish(std::move(classes));
  return result;
}

}  // namespace meridox::eval
