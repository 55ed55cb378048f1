// The functional similarity table is built from what a pass over every pair
// would compute, with the same operations in the same order, shared between
// pairs:
//
// - each protein's GO list is split by namespace once, and proteins with the
//   same molecular_function and biological_process lists share one signature
//   (a pair's score depends on nothing else);
// - the terms that B proteins carry in a namespace become columns; the
//   similarity of an A term with every column is computed as a row, from
//   each of the A term's ancestors to the columns below it (the information
//   contents and the ancestor parts of the measure are computed once per
//   term and per count); every row is kept, and the table scores a pair
//   from the rows when it is read (ontology/function_scores.hpp).
//
// A term's similarity with another does not depend on their order, so one row
// value serves both directions of the best-match averages.
#include "scoring/function_merge.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "network/protein_registry.hpp"
#include "ontology/ontology_rw.hpp"

namespace {

// The two namespace lists of a protein, as one key: the molecular_function
// list's length, then that list, then the biological_process list.
using Signature = std::vector<int32_t>;

struct SignatureHash {
  std::size_t operator()(const Signature& s) const {
    uint64_t h = 1469598103934665603ULL;
    for (int32_t v : s) {
      h ^= static_cast<uint32_t>(v);
      h *= 1099511628211ULL;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

// Distinct signatures of one network's proteins, in order of first protein.
struct SignatureSet {
  std::vector<Signature> lists;                // each distinct signature
  std::vector<int32_t> of_protein;             // signature of each protein
  std::vector<std::vector<int32_t>> proteins;  // proteins of each signature, ascending
};

Signature signature_of(const COntology_RW& ontology, const IdList& goids) {
  Signature mf, bp;
  for (int32_t t : goids) {
    const int32_t ns = ontology.term(t).get_ont_type();
    if (ns == kMolecularFunction) mf.push_back(t);
    if (ns == kBiologicalProcess) bp.push_back(t);
  }
  Signature key;
  key.reserve(1 + mf.size() + bp.size());
  key.push_back(static_cast<int32_t>(mf.size()));
  key.insert(key.end(), mf.begin(), mf.end());
  key.insert(key.end(), bp.begin(), bp.end());
  return key;
}

SignatureSet group_proteins(const COntology_RW& ontology, const CNodes& proteins,
                            const IdList& ids) {
  SignatureSet set;
  std::unordered_map<Signature, int32_t, SignatureHash> index;
  set.of_protein.reserve(ids.size());
  for (std::size_t k = 0; k < ids.size(); ++k) {
    Signature key = signature_of(ontology, proteins.node(ids[k]).goids());
    auto [it, added] = index.emplace(std::move(key), static_cast<int32_t>(set.lists.size()));
    if (added) {
      set.lists.push_back(it->first);
      set.proteins.emplace_back();
    }
    set.of_protein.push_back(it->second);
    set.proteins[it->second].push_back(static_cast<int32_t>(k));
  }
  return set;
}

// Lists of column numbers, one per B signature, stored end to end.
struct ColumnLists {
  std::vector<int32_t> start{0};  // list s is cols[start[s] .. start[s + 1])
  std::vector<int32_t> cols;      // column numbers, each list in its term order
};

// The terms of one namespace that B proteins carry, as columns, with what
// the measure needs of each.
class Columns {
 public:
  Columns(const COntology_RW& ontology, int32_t ns) : ontology_(ontology), ns_(ns) {}

  // Column of `term`, added when new.
  int32_t column(int32_t term) {
    auto [it, added] = of_.emplace(term, static_cast<int32_t>(terms_.size()));
    if (added) terms_.push_back(term);
    return it->second;
  }

  // Fixes the columns: their counts and information contents, and for every
  // term the columns it is an ancestor of.
  void finish() {
    const int32_t total = ontology_.ns_prot_count(ns_);
    below_start_.assign(ontology_.n_terms() + 1, 0);
    for (int32_t t : terms_) {
      const CGOTerm_RW& term = ontology_.term(t);
      counts_.push_back(term.get_num_prot());
      information_.push_back(information_of(term.get_num_prot(), total));
      for (int32_t a : term.ancestors()) ++below_start_[a + 1];
    }
    for (std::size_t a = 1; a < below_start_.size(); ++a) below_start_[a] += below_start_[a - 1];
    below_.resize(below_start_.back());
    std::vector<int32_t> next(below_start_.begin(), below_start_.end() - 1);
    for (std::size_t k = 0; k < terms_.size(); ++k) {
      for (int32_t a : ontology_.term(terms_[k]).ancestors()) {
        below_[next[a]++] = static_cast<int32_t>(k);
      }
    }
  }

  std::size_t size() const { return terms_.size(); }
  int32_t term(std::size_t k) const { return terms_[k]; }
  // Column of `term`, or -1 when no B protein carries it.
  int32_t find(int32_t term) const {
    auto it = of_.find(term);
    return it == of_.end() ? -1 : it->second;
  }
  // The columns whose ancestors include `term`, ascending.
  const int32_t* below_begin(int32_t term) const { return below_.data() + below_start_[term]; }
  const int32_t* below_end(int32_t term) const { return below_.data() + below_start_[term + 1]; }
  int32_t count(std::size_t k) const { return counts_[k]; }
  double information(std::size_t k) const { return information_[k]; }

 private:
  const COntology_RW& ontology_;
  int32_t ns_;                                // the namespace of every column
  std::vector<int32_t> terms_;                // term of each column
  std::unordered_map<int32_t, int32_t> of_;   // column of each term
  std::vector<int32_t> below_start_;          // per term: its columns start here in below_
  std::vector<int32_t> below_;                // per term, the columns it is an ancestor of
  std::vector<int32_t> counts_;               // protein count of each column term
  std::vector<double> information_;           // information content of each column term
};

// A term similarity above 1 that a part of the merge met; it ends the run.
struct AboveOne {
  int32_t t1 = -1;     // the term of the row, or -1 when none was met
  int32_t t2 = -1;     // the column term
  double value = 0.0;  // their similarity
};

// Rows of term similarities against the columns of one namespace.
class RowMaker {
 public:
  RowMaker(const COntology_RW& ontology, const Columns& columns, int32_t ns)
      : ontology_(ontology),
        columns_(columns),
        total_(ontology.ns_prot_count(ns)),
        common_(columns.size()) {}

  // Similarity of `t1` with every column term, as get_sem_sim gives it: the
  // count of the most informative common ancestor of t1 and a column is the
  // least count among the ancestors of t1 that are ancestors of the column.
  // False, with the first column above 1 noted in `above`, when some value
  // is above 1.
  bool make(int32_t t1, double* row, AboveOne& above) {
    const CGOTerm_RW& a = ontology_.term(t1);
    const int32_t n1 = a.get_num_prot();
    const double ic1 = information_of(n1, total_);
    // An ancestor above every column (a namespace root) bounds them all at once.
    int32_t floor = kNoCommonAncestor;
    std::fill(common_.begin(), common_.end(), kNoCommonAncestor);
    for (int32_t x : a.ancestors()) {
      const int32_t count = ontology_.term(x).get_num_prot();
      const int32_t* first = columns_.below_begin(x);
      const int32_t* last = columns_.below_end(x);
      if (static_cast<std::size_t>(last - first) == columns_.size()) {
        floor = std::min(floor, count);
        continue;
      }
      for (const int32_t* k = first; k != last; ++k) {
        if (count < common_[*k]) common_[*k] = count;
      }
    }
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      const int32_t c = std::min(common_[k], floor);
      row[k] = relevance_is_zero(n1, columns_.count(k), c)
                   ? 0.0
                   : relevance_from_parts(numerator(c), ic1, columns_.information(k));
    }
    const int32_t self = columns_.find(t1);
    if (self >= 0) row[self] = relevance_of_self(n1, total_);
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      if (row[k] > 1) {
        above = {t1, columns_.term(k), row[k]};
        return false;
      }
    }
    return true;
  }

 private:
  // The ancestor part of the measure for the count c, computed once per count.
  double numerator(int32_t c) {
    if (static_cast<std::size_t>(c) >= numerators_.size()) {
      numerators_.resize(c + 1);
      known_.resize(c + 1, 0);
    }
    if (!known_[c]) {
      numerators_[c] = relevance_numerator(c, total_);
      known_[c] = 1;
    }
    return numerators_[c];
  }

  const COntology_RW& ontology_;
  const Columns& columns_;
  int32_t total_;                   // annotated proteins of the namespace
  std::vector<int32_t> common_;     // per column: least count of a common ancestor so far
  std::vector<double> numerators_;  // ancestor part of the measure, by count
  std::vector<uint8_t> known_;      // whether numerators_[c] is computed
};

// The rows of one namespace's terms, each term once, in the order asked.
class NamespaceRows {
 public:
  NamespaceRows(const COntology_RW& ontology, const Columns& columns, int32_t ns,
                FunctionScores::Namespace& out)
      : maker_(ontology, columns, ns), out_(out) {
    out_.width = static_cast<int32_t>(columns.size());
  }

  // Notes `term` as the next term of the current A signature, making its
  // row when it is new. False, with `above` set, when the row holds a value
  // above 1. Without columns no row is made: no pair compares the terms.
  bool add(int32_t term, AboveOne& above) {
    auto [it, added] = row_of_.emplace(term, static_cast<int64_t>(out_.cells.size()));
    out_.a_rows.push_back(it->second);
    if (!added || out_.width == 0) return true;
    out_.cells.resize(out_.cells.size() + static_cast<std::size_t>(out_.width));
    return maker_.make(term, out_.cells.data() + it->second, above);
  }
  void end_signature() { out_.a_start.push_back(static_cast<int64_t>(out_.a_rows.size())); }

 private:
  RowMaker maker_;
  FunctionScores::Namespace& out_;
  std::unordered_map<int32_t, int64_t> row_of_;  // first cell of each term's row
};

}  // namespace

FunctionScores function_scores(const COntology_RW& ontology, const CNodes& proteins,
                               const IdList& a_ids, const IdList& b_ids) {
  SignatureSet sig_a = group_proteins(ontology, proteins, a_ids);
  SignatureSet sig_b = group_proteins(ontology, proteins, b_ids);

  Columns mf_columns(ontology, kMolecularFunction), bp_columns(ontology, kBiologicalProcess);
  FunctionScores::Namespace mf, bp;
  for (const Signature& key : sig_b.lists) {
    const std::size_t n_mf = static_cast<std::size_t>(key[0]);
    for (std::size_t k = 1; k < key.size(); ++k) {
      if (k <= n_mf) {
        mf.b_cols.push_back(mf_columns.column(key[k]));
      } else {
        bp.b_cols.push_back(bp_columns.column(key[k]));
      }
    }
    mf.b_start.push_back(static_cast<int64_t>(mf.b_cols.size()));
    bp.b_start.push_back(static_cast<int64_t>(bp.b_cols.size()));
  }
  mf_columns.finish();
  bp_columns.finish();

  // The rows in the order in which a pass over the A signatures meets their
  // terms, molecular_function before biological_process, so that the first
  // similarity above 1 is the one that such a pass meets first.
  NamespaceRows mf_rows(ontology, mf_columns, kMolecularFunction, mf);
  NamespaceRows bp_rows(ontology, bp_columns, kBiologicalProcess, bp);
  AboveOne above;
  for (const Signature& key : sig_a.lists) {
    const std::size_t n_mf = static_cast<std::size_t>(key[0]);
    for (std::size_t k = 1; k < key.size(); ++k) {
      const bool ok = k <= n_mf ? mf_rows.add(key[k], above) : bp_rows.add(key[k], above);
      if (!ok) report_similarity_above_one(ontology, above.t1, above.t2, above.value);
    }
    mf_rows.end_signature();
    bp_rows.end_signature();
  }
  return FunctionScores(std::move(sig_a.of_protein), std::move(sig_b.of_protein), std::move(mf),
                        std::move(bp));
}
