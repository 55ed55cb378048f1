// FunctionScores: the functional similarity of every protein pair of two
// networks, computed when a pair is read instead of stored for every pair.
//
// The value of pair (i, j) is COntology_RW::function_similarity(GO list of
// protein i of A, GO list of protein j of B, 2), to the bit. It is computed
// from what the builder (scoring/function_merge.hpp) keeps for the whole
// table:
//
// - each protein's signature: proteins with the same molecular_function and
//   biological_process lists share one (a pair's value depends on nothing
//   else);
// - per namespace, the terms that B proteins carry as columns, and one row
//   per term that A proteins carry: that term's similarity with every column
//   (8 bytes x A terms x B terms per namespace);
// - per signature, the rows (A side) or columns (B side) of its terms, in
//   the order of its GO list.
//
// A namespace's score is the best-match average of the signature's rows
// over the other signature's columns (ontology/best_match.hpp), both
// directions read from the same row values (a term similarity does not
// depend on the order of the two terms); the two namespace scores combine as
// combine_namespace_scores does.
//
// Invariants:
// - No row value is above 1: the builder ends the run at such a value before
//   a table exists. So neither direction's mean can exceed 1 (a sum of k
//   values of at most 1 rounds to at most k) and reading prints nothing.
// - Reading changes nothing: any thread, any order of reading, same bits.
// - RowReader gives the same bits as at() for every cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FunctionScores {
 public:
  // One namespace: its rows, and each signature's rows or columns.
  struct Namespace {
    int32_t width = 0;               // number of columns (B terms)
    std::vector<double> cells;       // the rows, `width` cells each, end to end
    std::vector<int64_t> a_start{0}; // A signature s: a_rows[a_start[s] .. a_start[s + 1])
    std::vector<int64_t> a_rows;     // first cell of each row in `cells`, by the list's order
    std::vector<int64_t> b_start{0}; // B signature s: b_cols[b_start[s] .. b_start[s + 1])
    std::vector<int32_t> b_cols;     // column of each term, by the list's order
  };

  FunctionScores() = default;
  // sig_of_a[i]: signature of protein i of A; sig_of_b[j] likewise of B.
  FunctionScores(std::vector<int32_t> sig_of_a, std::vector<int32_t> sig_of_b, Namespace mf,
                 Namespace bp);

  int32_t rows() const { return static_cast<int32_t>(sig_of_a_.size()); }
  int32_t cols() const { return static_cast<int32_t>(sig_of_b_.size()); }
  // Bytes held by the rows and lists.
  std::size_t bytes() const;

  // Functional similarity of protein i of A and protein j of B.
  double at(int32_t i, int32_t j) const;

  // Reads many cells of one row at a time: each column's best match among
  // the row's terms is found once per row, and B proteins in a row that
  // share a signature share one computation. One reader per thread.
  class RowReader {
   public:
    explicit RowReader(const FunctionScores& scores) : scores_(scores) {}
    // out[k] = at(i, cols[k]) for k < n.
    void read(int32_t i, const int32_t* cols, std::size_t n, double* out);

   private:
    const FunctionScores& scores_;
    std::vector<double> best_[2];  // per namespace: each column's best match among row i's
  };

 private:
  // The namespace score of A signature sa and B signature sb; col_best, when
  // given, holds each column's best match among sa's rows.
  static double score(const Namespace& ns, int32_t sa, int32_t sb, const double* col_best);
  double of_signatures(int32_t sa, int32_t sb, const double* mf_best, const double* bp_best) const;

  std::vector<int32_t> sig_of_a_;  // signature of each protein of A
  std::vector<int32_t> sig_of_b_;  // signature of each protein of B
  Namespace mf_;                   // molecular_function
  Namespace bp_;                   // biological_process
};
