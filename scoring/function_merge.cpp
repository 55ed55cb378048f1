// The merge computes the same values as Ont.function_similarity for every
// pair, in the same order of operations, but shares the work between pairs:
//
// - each protein's GO list is split by namespace once, and proteins with the
//   same molecular_function and biological_process lists share one signature
//   (a pair's score depends on nothing else);
// - for one A signature, the similarity of each of its terms with every term
//   that any B protein carries in that namespace is computed once, as a row,
//   by marking the term's ancestors and walking each B term's ancestors;
// - each (A signature, B signature) pair is then scored from those rows, and
//   the result is applied to every A protein of the signature.
//
// A term's similarity with another does not depend on their order, so one row
// value serves both directions of the best-match averages.
#include "scoring/function_merge.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "driver/run_state.hpp"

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
  std::vector<Signature> lists;        // each distinct signature
  std::vector<int32_t> of_protein;     // signature index of each protein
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

// The terms of one namespace that B proteins carry, numbered as columns.
struct Columns {
  std::vector<int32_t> terms;                // term of each column
  std::unordered_map<int32_t, int32_t> of;   // column of each term
  int32_t column(int32_t term) {
    auto [it, added] = of.emplace(term, static_cast<int32_t>(terms.size()));
    if (added) terms.push_back(term);
    return it->second;
  }
};

// One B signature's lists as column numbers.
struct ColumnLists {
  std::vector<int32_t> mf;  // columns of its molecular_function terms, in list order
  std::vector<int32_t> bp;  // columns of its biological_process terms, in list order
};

// Rows of term similarities against the columns of one namespace.
class RowMaker {
 public:
  RowMaker(const COntology_RW& ontology, const Columns& columns)
      : ontology_(ontology),
        columns_(columns),
        count_at_(ontology.n_terms(), -1),
        mark_(ontology.n_terms(), -1) {}

  // Similarity of `t1` with every column term, as get_sem_sim gives it.
  void make(int32_t t1, std::vector<double>& row) {
    const CGOTerm_RW& a = ontology_.term(t1);
    const int32_t ns = a.get_ont_type();
    const int32_t total = ontology_.ns_prot_count(ns);
    ++stamp_;
    for (int32_t x : a.ancestors()) {
      mark_[x] = stamp_;
      count_at_[x] = ontology_.term(x).get_num_prot();
    }
    row.resize(columns_.terms.size());
    for (std::size_t k = 0; k < columns_.terms.size(); ++k) {
      const int32_t t2 = columns_.terms[k];
      const CGOTerm_RW& b = ontology_.term(t2);
      double v;
      if (t2 == t1) {
        v = relevance_of_self(a.get_num_prot(), total);
      } else {
        int32_t c = kNoCommonAncestor;
        for (int32_t y : b.ancestors()) {
          if (mark_[y] == stamp_ && count_at_[y] < c) c = count_at_[y];
        }
        v = relevance_from_counts(a.get_num_prot(), b.get_num_prot(), c, total, total);
      }
      if (v > 1) report_similarity_above_one(ontology_, t1, t2, v);
      row[k] = v;
    }
  }

 private:
  const COntology_RW& ontology_;
  const Columns& columns_;
  std::vector<int32_t> count_at_;  // protein count of each marked ancestor
  std::vector<int32_t> mark_;      // stamp of the term whose ancestors are marked
  int32_t stamp_ = 0;              // current stamp
};

// The best-match score of two term lists of one namespace, from rows of the
// first list's terms against columns; the same steps as COntology_RW::GOScore.
double score_from_rows(const std::vector<const double*>& rows, const std::vector<int32_t>& cols) {
  if (rows.empty() || cols.empty()) return 0.0;
  double sum1 = 0.0;
  long count1 = 0;
  for (const double* row : rows) {
    double best = -1.0;
    for (int32_t c : cols) {
      if (row[c] > best) best = row[c];
    }
    if (best >= 0) {
      sum1 += best;
      ++count1;
    }
  }
  const double first = count1 >= 1 ? sum1 / count1 : -1.0;
  double sum2 = 0.0;
  long count2 = 0;
  for (int32_t c : cols) {
    double best = -1.0;
    for (const double* row : rows) {
      if (row[c] > best) best = row[c];
    }
    if (best >= 0) {
      sum2 += best;
      ++count2;
    }
  }
  double second = -1.0;
  if (count2 >= 1) {
    second = sum2 / count2;
    if (second > 1) std::printf("maxCol %f\n", second);
  }
  return second > first ? second : first;
}

// Rows of one A signature's list of one namespace; a term listed twice
// shares its row.
void make_rows(const int32_t* terms, std::size_t count, RowMaker& maker,
               std::vector<std::vector<double>>& storage, std::vector<const double*>& rows) {
  rows.clear();
  storage.resize(std::max(storage.size(), count));
  for (std::size_t k = 0; k < count; ++k) {
    std::size_t same = k;
    for (std::size_t e = 0; e < k; ++e) {
      if (terms[e] == terms[k]) {
        same = e;
        break;
      }
    }
    if (same == k) maker.make(terms[k], storage[k]);
    rows.push_back(storage[same].data());
  }
}

}  // namespace

void AddFuncSim() {
  std::printf("adding function similarity\n");
  merge_function_similarity(Ont, allnodes, gg1, gg2, theta, AB);
}

void merge_function_similarity(const COntology_RW& ontology, const CNodes& proteins,
                               const IdList& a_ids, const IdList& b_ids, double weight,
                               ScoreMatrix scores) {
  if (a_ids.empty() || b_ids.empty()) return;
  const SignatureSet sigA = group_proteins(ontology, proteins, a_ids);
  const SignatureSet sigB = group_proteins(ontology, proteins, b_ids);
  Columns mf_columns, bp_columns;
  std::vector<ColumnLists> b_lists(sigB.lists.size());
  for (std::size_t s = 0; s < sigB.lists.size(); ++s) {
    const Signature& key = sigB.lists[s];
    const std::size_t n_mf = static_cast<std::size_t>(key[0]);
    for (std::size_t k = 1; k < key.size(); ++k) {
      if (k <= n_mf) {
        b_lists[s].mf.push_back(mf_columns.column(key[k]));
      } else {
        b_lists[s].bp.push_back(bp_columns.column(key[k]));
      }
    }
  }

  RowMaker mf_maker(ontology, mf_columns), bp_maker(ontology, bp_columns);
  std::vector<std::vector<double>> mf_storage, bp_storage;
  std::vector<const double*> mf_rows, bp_rows;
  std::vector<double> f(sigB.lists.size());
  const double function_weight = 1 - weight;
  const auto n_b = static_cast<int32_t>(b_ids.size());
  for (std::size_t s = 0; s < sigA.lists.size(); ++s) {
    const Signature& key = sigA.lists[s];
    const std::size_t n_mf = static_cast<std::size_t>(key[0]);
    make_rows(key.data() + 1, n_mf, mf_maker, mf_storage, mf_rows);
    make_rows(key.data() + 1 + n_mf, key.size() - 1 - n_mf, bp_maker, bp_storage, bp_rows);
    for (std::size_t b = 0; b < b_lists.size(); ++b) {
      const double mf = score_from_rows(mf_rows, b_lists[b].mf);
      const double bp = score_from_rows(bp_rows, b_lists[b].bp);
      f[b] = combine_namespace_scores(mf, bp);
    }
    for (int32_t i : sigA.proteins[s]) {
      double* row = scores[i];
      for (int32_t j = 0; j < n_b; ++j) {
        row[j] = row[j] * weight + function_weight * f[sigB.of_protein[j]];
      }
    }
  }
}
