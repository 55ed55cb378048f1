// The merge computes the same values as Ont.function_similarity for every
// pair, with the same operations in the same order, but shares the work
// between pairs:
//
// - each protein's GO list is split by namespace once, and proteins with the
//   same molecular_function and biological_process lists share one signature
//   (a pair's score depends on nothing else);
// - the terms that B proteins carry in a namespace become columns; the
//   similarity of an A term with every column is computed as a row, from
//   each of the A term's ancestors to the columns below it (the information
//   contents and the ancestor parts of the measure are computed once per
//   term and per count); rows are kept for later signatures within a budget;
// - each (A signature, B signature) pair is scored from the rows (each
//   column's best match among an A signature's rows is found once for all B
//   signatures), and the result is applied to every A protein of the
//   signature;
// - large merges run on both cores, each a fixed half of the A signatures
//   with rows of its own; their notes and their stop at a similarity above 1
//   are reported afterwards, first half first, as one pass would meet them.
//
// A term's similarity with another does not depend on their order, so one row
// value serves both directions of the best-match averages.
#include "scoring/function_merge.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/split_work.hpp"
#include "network/protein_registry.hpp"
#include "ontology/best_match.hpp"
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

// Rows of the terms of A signatures against one namespace's columns; rows
// are kept for later signatures as long as the budget allows.
class RowSource {
 public:
  RowSource(const COntology_RW& ontology, const Columns& columns, int32_t ns, std::size_t budget)
      : maker_(ontology, columns, ns), width_(columns.size()), budget_(budget) {}

  // Rows of `count` terms, in their order (a term listed twice shares its
  // row). False, with `above` set, when a row holds a value above 1.
  bool rows_of(const int32_t* terms, std::size_t count, std::vector<const double*>& rows,
               AboveOne& above) {
    rows.clear();
    if (width_ == 0) {
      rows.assign(count, nullptr);
      return true;
    }
    scratch_.resize(std::max(scratch_.size(), count));
    for (std::size_t k = 0; k < count; ++k) {
      auto cached = cache_.find(terms[k]);
      if (cached != cache_.end()) {
        rows.push_back(cached->second.data());
        continue;
      }
      const auto earlier = std::find(terms, terms + k, terms[k]);
      if (earlier != terms + k) {
        rows.push_back(rows[earlier - terms]);
        continue;
      }
      std::vector<double>* target = &scratch_[k];
      if (used_ + width_ <= budget_) {
        target = &cache_[terms[k]];
        used_ += width_;
      }
      target->resize(width_);
      if (!maker_.make(terms[k], target->data(), above)) return false;
      rows.push_back(target->data());
    }
    return true;
  }

 private:
  RowMaker maker_;
  std::size_t width_;                                       // number of columns
  std::size_t budget_;                                      // doubles the cache may hold
  std::size_t used_ = 0;                                    // doubles the cache holds
  std::unordered_map<int32_t, std::vector<double>> cache_;  // rows kept, by term
  std::vector<std::vector<double>> scratch_;                // rows not kept
};

// Each column's best match among the rows (-1 when there is none), found as
// the second direction of the best-match average finds it.
void best_of_columns(const std::vector<const double*>& rows, std::size_t width,
                     std::vector<double>& best) {
  best.assign(width, -1.0);
  if (rows.empty()) return;
  for (std::size_t c = 0; c < width; ++c) {
    double b = -1.0;
    for (const double* row : rows) {
      if (row[c] > b) b = row[c];
    }
    best[c] = b;
  }
}

// The best-match score of two term lists of one namespace, from rows of the
// first list's terms, the columns of the second and each column's best match
// among the rows, as COntology_RW::GOScore scores two lists (the rows hold no
// value above 1); its "maxCol" line is appended to `notes`.
double score_from_rows(const std::vector<const double*>& rows, const std::vector<double>& col_best,
                       const int32_t* cols, const int32_t* cols_end, std::string& notes) {
  return best_match_average(
      rows.size(),
      [&](std::size_t k) {
        const double* row = rows[k];
        double best = -1.0;
        for (const int32_t* c = cols; c != cols_end; ++c) {
          if (row[*c] > best) best = row[*c];
        }
        return best;
      },
      static_cast<std::size_t>(cols_end - cols), [&](std::size_t k) { return col_best[cols[k]]; },
      [&](double second) {
        char line[512];  // room for any finite double in %f
        std::snprintf(line, sizeof line, "maxCol %f\n", second);
        notes += line;
      });
}

// What the signatures' merge reads, shared by the parts.
struct MergeInputs {
  const SignatureSet& sig_a;
  const SignatureSet& sig_b;
  const Columns& mf_columns;
  const Columns& bp_columns;
  const ColumnLists& b_mf;   // each B signature's molecular_function columns
  const ColumnLists& b_bp;   // each B signature's biological_process columns
  double weight;             // of the sequence part
  std::size_t mf_budget;     // doubles of molecular_function rows a part may keep
  std::size_t bp_budget;     // the same for biological_process rows
  ScoreMatrix cells;         // row i: protein i of A
};

// What one part of the merge leaves to report.
struct MergePart {
  std::string notes;  // "maxCol" lines, in order
  AboveOne above;     // the similarity above 1 that stopped the part, if any
};

// Merges A signatures [first, last) into the rows of their proteins; stops
// at the first term similarity above 1.
void merge_signatures(const COntology_RW& ontology, const MergeInputs& in, int64_t first,
                      int64_t last, MergePart& part) {
  RowSource mf_rows_of(ontology, in.mf_columns, kMolecularFunction, in.mf_budget);
  RowSource bp_rows_of(ontology, in.bp_columns, kBiologicalProcess, in.bp_budget);
  std::vector<const double*> mf_rows, bp_rows;
  std::vector<double> mf_best, bp_best;
  const std::size_t n_sig_b = in.sig_b.lists.size();
  std::vector<double> f(n_sig_b);
  const double function_weight = 1 - in.weight;
  const auto n_b = static_cast<int32_t>(in.sig_b.of_protein.size());
  for (auto s = static_cast<std::size_t>(first); s < static_cast<std::size_t>(last); ++s) {
    const Signature& key = in.sig_a.lists[s];
    const std::size_t n_mf = static_cast<std::size_t>(key[0]);
    if (!mf_rows_of.rows_of(key.data() + 1, n_mf, mf_rows, part.above) ||
        !bp_rows_of.rows_of(key.data() + 1 + n_mf, key.size() - 1 - n_mf, bp_rows, part.above))
      return;
    best_of_columns(mf_rows, in.mf_columns.size(), mf_best);
    best_of_columns(bp_rows, in.bp_columns.size(), bp_best);
    for (std::size_t b = 0; b < n_sig_b; ++b) {
      const int32_t* mf_cols = in.b_mf.cols.data();
      const int32_t* bp_cols = in.b_bp.cols.data();
      const double mf = score_from_rows(mf_rows, mf_best, mf_cols + in.b_mf.start[b],
                                        mf_cols + in.b_mf.start[b + 1], part.notes);
      const double bp = score_from_rows(bp_rows, bp_best, bp_cols + in.b_bp.start[b],
                                        bp_cols + in.b_bp.start[b + 1], part.notes);
      f[b] = combine_namespace_scores(mf, bp);
    }
    for (int32_t i : in.sig_a.proteins[s]) {
      double* row = in.cells[i];
      for (int32_t j = 0; j < n_b; ++j) {
        row[j] = row[j] * in.weight + function_weight * f[in.sig_b.of_protein[j]];
      }
    }
  }
}

}  // namespace

void merge_function_similarity(const COntology_RW& ontology, const CNodes& proteins,
                               const IdList& a_ids, const IdList& b_ids, double weight,
                               ScoreMatrix cells, std::size_t row_cache) {
  if (a_ids.empty() || b_ids.empty()) return;
  const SignatureSet sig_a = group_proteins(ontology, proteins, a_ids);
  const SignatureSet sig_b = group_proteins(ontology, proteins, b_ids);

  Columns mf_columns(ontology, kMolecularFunction), bp_columns(ontology, kBiologicalProcess);
  ColumnLists b_mf, b_bp;
  for (const Signature& key : sig_b.lists) {
    const std::size_t n_mf = static_cast<std::size_t>(key[0]);
    for (std::size_t k = 1; k < key.size(); ++k) {
      if (k <= n_mf) {
        b_mf.cols.push_back(mf_columns.column(key[k]));
      } else {
        b_bp.cols.push_back(bp_columns.column(key[k]));
      }
    }
    b_mf.start.push_back(static_cast<int32_t>(b_mf.cols.size()));
    b_bp.start.push_back(static_cast<int32_t>(b_bp.cols.size()));
  }
  mf_columns.finish();
  bp_columns.finish();

  const std::size_t both = mf_columns.size() + bp_columns.size();
  auto share = [&](const Columns& c) {
    return both == 0 ? 0 : row_cache / 2 / both * c.size();
  };
  const MergeInputs in{sig_a,  sig_b,         mf_columns,   bp_columns, b_mf, b_bp,
                       weight, share(mf_columns), share(bp_columns), cells};
  // The A signatures are cut in two at a fixed point, each part with rows of
  // its own; what a part met is reported in the order of the signatures.
  MergePart parts[2];
  const int64_t work = static_cast<int64_t>(a_ids.size()) * static_cast<int64_t>(b_ids.size());
  meridox::split_in_two(static_cast<int64_t>(sig_a.lists.size()), work,
                        [&](int half, int64_t first, int64_t last) {
                          merge_signatures(ontology, in, first, last, parts[half]);
                        });
  for (const MergePart& part : parts) {
    std::fputs(part.notes.c_str(), stdout);
    if (part.above.t1 >= 0) {
      report_similarity_above_one(ontology, part.above.t1, part.above.t2, part.above.value);
    }
  }
}
