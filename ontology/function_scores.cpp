/*
 * Computes functional similarities on demand from stored term similarities. A protein index leads
 * to its signature, the signature to row offsets or column numbers, and the best-match averages
 * over those cells in the two namespaces are combined into one value. Single-pair reads scan the
 * cells in both directions. Row reads first reduce the rows of protein i to one best value per
 * column and pass these through the same scoring code.
 */
#include "ontology/function_scores.hpp"

#include <utility>

#include "ontology/best_match.hpp"
#include "ontology/ontology_rw.hpp"

FunctionScores::FunctionScores(std::vector<int32_t> sig_of_a, std::vector<int32_t> sig_of_b,
                               Namespace mf, Namespace bp)
    : sig_of_a_(std::move(sig_of_a)),
      sig_of_b_(std::move(sig_of_b)),
      mf_(std::move(mf)),
      bp_(std::move(bp)) {}

std::size_t FunctionScores::bytes() const {
  std::size_t total = (sig_of_a_.size() + sig_of_b_.size()) * sizeof(int32_t);
  for (const Namespace* ns : {&mf_, &bp_}) {
    total += ns->cells.size() * sizeof(double);
    total += (ns->a_start.size() + ns->a_rows.size() + ns->b_start.size()) * sizeof(int64_t);
    total += ns->b_cols.size() * sizeof(int32_t);
  }
  return total;
}

double FunctionScores::score(const Namespace& ns, int32_t sa, int32_t sb, const double* col_best) {
  // Entries of a_rows are offsets into cells, not row numbers: with width 4, row 2 has entry 8.
  // Lengths are differences of neighbouring starts, so a_start {0, 2, 2} gives signature 1 no rows
  // and a score of 0.
  const int64_t* rows = ns.a_rows.data() + ns.a_start[sa];
  const auto n_rows = static_cast<std::size_t>(ns.a_start[sa + 1] - ns.a_start[sa]);
  const int32_t* cols = ns.b_cols.data() + ns.b_start[sb];
  const auto n_cols = static_cast<std::size_t>(ns.b_start[sb + 1] - ns.b_start[sb]);
  const double* cells = ns.cells.data();
  // Each best starts at -1 and is replaced only by a greater value, in list
  // order, as COntology_RW::GOScore finds it.
  return best_match_average(
      n_rows,
      [&](std::size_t k) {
        const double* row = cells + rows[k];
        double best = -1.0;
        for (std::size_t c = 0; c < n_cols; ++c) {
          if (row[cols[c]] > best) best = row[cols[c]];
        }
        return best;
      },
      n_cols,
      [&](std::size_t k) {
        // Valid only if col_best was filled from the rows of this same sa and ns.
        if (col_best != nullptr) return col_best[cols[k]];
        double best = -1.0;
        for (std::size_t r = 0; r < n_rows; ++r) {
          const double v = cells[rows[r] + cols[k]];
          if (v > best) best = v;
        }
        return best;
      },
      [](double) {});
}

double FunctionScores::of_signatures(int32_t sa, int32_t sb, const double* mf_best,
                                     const double* bp_best) const {
  // Either score may be -1 when no cell is usable; the combination counts that as 0. Scores 0.6
  // and 0.8 give 1 / sqrt(2), about 0.707.
  const double mf = score(mf_, sa, sb, mf_best);
  const double bp = score(bp_, sa, sb, bp_best);
  return combine_namespace_scores(mf, bp);
}

double FunctionScores::at(int32_t i, int32_t j) const {
  return of_signatures(sig_of_a_[i], sig_of_b_[j], nullptr, nullptr);
}

void FunctionScores::RowReader::read(int32_t i, const int32_t* cols, std::size_t n, double* out) {
  if (n == 0) return;
  const int32_t sa = scores_.sig_of_a_[i];
  // Each column's best match among the row's terms, as GOScore's second
  // direction finds it: from -1, replaced only by a greater value, rows in
  // the list's order.
  const Namespace* spaces[2] = {&scores_.mf_, &scores_.bp_};
  for (int k = 0; k < 2; ++k) {
    const Namespace& ns = *spaces[k];
    std::vector<double>& best = best_[k];
    // Clears what the previous row left in the reused buffer.
    best.assign(static_cast<std::size_t>(ns.width), -1.0);
    for (int64_t r = ns.a_start[sa]; r < ns.a_start[sa + 1]; ++r) {
      const double* row = ns.cells.data() + ns.a_rows[r];
      for (int32_t c = 0; c < ns.width; ++c) {
        if (row[c] > best[c]) best[c] = row[c];
      }
    }
  }
  int32_t last_sb = -1;
  double last = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    const int32_t sb = scores_.sig_of_b_[cols[k]];
    // Only neighbouring repeats share a result: signatures 4, 4, 7, 4 are computed three times.
    // Signatures are indexes, so the initial -1 matches none.
    if (sb != last_sb) {
      last = scores_.of_signatures(sa, sb, best_[0].data(), best_[1].data());
      last_sb = sb;
    }
    out[k] = last;
  }
}
