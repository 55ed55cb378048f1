/*
 * Turns merged classes into the two result texts and writes them out. The position of a class in
 * the vector is its identity here: classes_in_file_order fixes it, classes_text prints one line
 * per position, and conserved_class_links keys its map by the same positions, so the ordering has
 * to come first and the vector must not be reordered afterwards. write_results takes finished
 * texts and only decides where they go and in what order.
 */
#include "multi/class_output.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include "common/diagnostics.hpp"
#include "common/result_file.hpp"

namespace meridox::multi {

// Members are sorted before the classes because the last tie-break compares members[0], which must
// already be each class's first token. Classes that tie on size and score therefore need at least
// one member.
std::vector<ProteinClass> classes_in_file_order(const MultiInput& in,
                                                std::vector<ProteinClass> classes) {
  auto before = [&](int32_t a, int32_t b) {
    const int32_t sa = in.species_of(a), sb = in.species_of(b);
    if (sa != sb) return sa < sb;
    // Both proteins are of one species here, so subtracting its offset turns each id into a node
    // index of the same network.
    const CNodes& nodes = *in.networks[sa]->get_cnodes();
    return std::string_view(nodes.GetLabel(a - in.offset[sa])) <
           std::string_view(nodes.GetLabel(b - in.offset[sb]));
  };
  for (ProteinClass& c : classes) std::sort(c.members.begin(), c.members.end(), before);
  std::sort(classes.begin(), classes.end(), [&](const ProteinClass& a, const ProteinClass& b) {
    if (a.members.size() != b.members.size()) return a.members.size() > b.members.size();
    if (a.score != b.score) return a.score > b.score;
    return before(a.members[0], b.members[0]);
  });
  return classes;
}

std::string classes_text(const MultiInput& in, const std::vector<ProteinClass>& classes) {
  std::string text;
  for (const ProteinClass& c : classes) {
    for (int32_t p : c.members) {
      text += in.token(p);
      text += '\t';
    }
    char score[32];
    std::snprintf(score, sizeof score, "%.4f\n", c.score);
    text += score;
  }
  return text;
}

ClassLinks conserved_class_links(const MultiInput& in, const std::vector<ProteinClass>& classes) {
  std::vector<int32_t> class_of(in.proteins(), -1);
  for (int32_t c = 0; c < static_cast<int32_t>(classes.size()); ++c) {
    for (int32_t p : classes[c].members) class_of[p] = c;
  }
  ClassLinks species_count;
  for (int32_t s = 0; s < in.species_count(); ++s) {
    const CGraph& g = *in.networks[s];
    std::vector<std::pair<int32_t, int32_t>> seen;
    for (int32_t i = 0; i < g.get_num_nodes(); ++i) {
      const int32_t ci = class_of[in.offset[s] + i];
      if (ci < 0) continue;
      for (int32_t j : g.neighbours(i)) {
        const int32_t cj = class_of[in.offset[s] + j];
        // An interaction is met from both of its ends and kept from the lower one; j == i passes,
        // so a self-interaction counts for its class with itself.
        if (j < i || cj < 0) continue;
        seen.emplace_back(std::min(ci, cj), std::max(ci, cj));
      }
    }
    std::sort(seen.begin(), seen.end());
    // A species counts once per pair of classes: three interactions between classes 4 and 2 leave
    // a single (2, 4), which adds 1 below.
    seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
    for (const auto& key : seen) ++species_count[key];
  }
  std::erase_if(species_count, [](const auto& link) { return link.second < 2; });
  return species_count;
}

std::string conserved_edges_text(const ClassLinks& links) {
  std::string text;
  for (const auto& [key, count] : links) {
    text += std::to_string(key.first + 1) + "\t" + std::to_string(key.second + 1) + "\t" +
            std::to_string(count) + "\n";
  }
  return text;
}

void write_results(const std::string& classes_path, const std::string& classes,
                   const std::string& edges_path, const std::string& edges) {
  if (classes_path == "-") {
    if (!edges_path.empty()) {
      ResultFile edge_out(edges_path.c_str());
      edge_out.check(std::fputs(edges.c_str(), edge_out.stream()));
      edge_out.commit();
    }
    // Flushing here brings out a write error that buffering would otherwise hide until exit.
    if (std::fputs(classes.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
      fail("cannot write standard output");
    }
    return;
  }
  ResultFile out(classes_path.c_str());
  out.check(std::fputs(classes.c_str(), out.stream()));
  if (edges_path.empty()) {
    out.commit();
    return;
  }
  ResultFile edge_out(edges_path.c_str());
  edge_out.check(std::fputs(edges.c_str(), edge_out.stream()));
  ResultFile::commit_together({&out, &edge_out});
}

}  // namespace meridox::multi
