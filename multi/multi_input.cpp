/*
 * Gives the proteins of all species one run of ids and loads the networks, scores and alignments
 * behind them. The networks are read first, since the offsets come from their node counts and the
 * score and alignment readers are handed the networks. Each pair then gets its score index and
 * pair lists in species-local numbers. The header check comes last because it asks the finished
 * score indexes.
 */
#include "multi/multi_input.hpp"

#include <algorithm>

#include "common/diagnostics.hpp"
#include "network/header_line.hpp"
#include "network/label_pairs.hpp"

namespace meridox::multi {

// Finds the first offset above id and steps back one. With offsets 0, 3, 7, id 3 stops at the 7
// and gives species 1. The id must lie in [0, proteins()), since the closing total would otherwise
// be taken for the start of a species.
int32_t MultiInput::species_of(int32_t id) const {
  return static_cast<int32_t>(std::upper_bound(offset.begin(), offset.end(), id) -
                              offset.begin()) - 1;
}

std::string MultiInput::token(int32_t id) const {
  const int32_t s = species_of(id);
  return species[s] + ":" + networks[s]->get_cnodes()->GetLabel(id - offset[s]);
}

std::vector<std::vector<int32_t>> MultiInput::neighbour_lists() const {
  std::vector<std::vector<int32_t>> lists(proteins());
  for (int32_t p = 0; p < proteins(); ++p) {
    const int32_t s = species_of(p), local = p - offset[s];
    for (int32_t q : networks[s]->neighbours(local)) {
      if (q != local) lists[p].push_back(offset[s] + q);
    }
  }
  return lists;
}

MultiInput read_multi_input(const Manifest& manifest) {
  MultiInput in;
  in.species = manifest.species;
  in.offset.push_back(0);
  for (const std::string& path : manifest.networks) {
    in.networks.push_back(std::make_unique<CGraph>());
    in.networks.back()->Read(path.c_str(), 1);
    in.offset.push_back(in.offset.back() + in.networks.back()->get_num_nodes());
  }
  for (const PairFiles& files : manifest.pairs) {
    PairInput p;
    p.x = files.x;
    p.y = files.y;
    const CNodes& nx = *in.networks[p.x]->get_cnodes();
    const CNodes& ny = *in.networks[p.y]->get_cnodes();
    p.scores =
        std::make_unique<search::PairScoreIndex>(search::read_pair_scores(files.scores, nx, ny));
    if (!files.alignment.empty()) {
      // The reader takes the networks in the file's column order, so a swapped file is read with
      // y's network first and its pairs are turned back below.
      PairFileResult read = files.alignment_swapped
                                      ? read_label_pairs(files.alignment, ny, nx)
                                      : read_label_pairs(files.alignment, nx, ny);
      if (!read.error.empty()) {
        const bool sw = files.alignment_swapped;
        fail(read.error + " (network A is species " + in.species[sw ? p.y : p.x] +
             ", network B species " + in.species[sw ? p.x : p.y] + ")");
      }
      for (std::size_t k = 0; k < read.pairs.size(); ++k) {
        const auto [a, b] = read.pairs[k];
        const std::pair<int32_t, int32_t> pair{files.alignment_swapped ? b : a,
                                               files.alignment_swapped ? a : b};
        p.aligned_all.push_back(pair);
        if (read.scores[k] != 0) p.aligned.push_back(pair);  // 0: a filler pair, no evidence
      }
    }
    in.pairs.push_back(std::move(p));
  }
  // A first line that may be a header, told against every score file of its species.
  for (std::size_t s = 0; s < in.networks.size(); ++s) {
    const auto species = static_cast<int32_t>(s);
    // The ids asked about are local to this species, whose proteins are the rows of a pair's
    // scores when it is x and the columns when it is y.
    warn_header_line(*in.networks[s], manifest.networks[s], [&](int32_t id) {
      for (const PairInput& p : in.pairs) {
        if ((p.x == species && p.scores->scored_a(id)) || (p.y == species && p.scores->scored_b(id)))
          return true;
      }
      return false;
    });
  }
  return in;
}

}  // namespace meridox::multi
