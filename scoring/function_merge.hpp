// The functional-similarity merge of the function mode.
//
// AddFuncSim reads gg1, gg2, allnodes (the GO lists), Ont, theta, sizeA,
// sizeB and rewrites every cell of AB, which must be in the dense form.
#pragma once

#include <cstddef>

#include "common/row_table.hpp"
#include "network/id_list.hpp"

class COntology_RW;
class CNodes;

// Prints "adding function similarity" and sets every AB[i][j] to
// AB[i][j] * theta + (1 - theta) * f, where f is the functional similarity of
// protein i of A and protein j of B (Ont.function_similarity of their GO
// lists, A first). A term similarity above 1 ends the run with a message.
void AddFuncSim();

// Term similarity rows kept for reuse, in doubles (256 MB).
constexpr std::size_t kRowCacheDoubles = std::size_t{32} << 20;

// The merge itself, on explicit inputs: row i of `cells` is the protein
// a_ids[i] of `proteins`, column j the protein b_ids[j]; `weight` is the
// weight of the sequence part (theta). Prints only what the pair-by-pair
// computation prints ("maxCol" lines). `row_cache` bounds the memory kept for
// reuse; it changes the time taken, never the results.
void merge_function_similarity(const COntology_RW& ontology, const CNodes& proteins,
                               const IdList& a_ids, const IdList& b_ids, double weight,
                               ScoreMatrix cells, std::size_t row_cache = kRowCacheDoubles);
