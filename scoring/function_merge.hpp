// The functional-similarity merge of the function mode.
//
// AddFuncSim reads gg1, gg2, allnodes (the GO lists), Ont and theta, and
// turns AB into its blended form: no cell is stored, each is computed when
// read (network/pair_scores.hpp, ontology/function_scores.hpp).
#pragma once

#include "network/id_list.hpp"
#include "ontology/function_scores.hpp"

class COntology_RW;
class CNodes;

// Prints "adding function similarity" and makes every AB[i][j] read as
// AB[i][j] * theta + (1 - theta) * f, where f is the functional similarity of
// protein i of A and protein j of B (Ont.function_similarity of their GO
// lists, A first). A term similarity above 1 ends the run with a message,
// before this returns.
void AddFuncSim();

// The functional similarity of every pair of protein a_ids[i] of `proteins`
// (row i) and protein b_ids[j] (column j), as Ont.function_similarity of
// their GO lists gives it. Makes every term row the table reads, in the
// order in which a pass over the pairs meets the A terms (signatures in order
// of their first protein, molecular_function terms before biological_process
// ones, each term once), and ends the run at the first term similarity above
// 1 so met: within the same A protein as such a pass would. Prints nothing
// else.
FunctionScores function_scores(const COntology_RW& ontology, const CNodes& proteins,
                               const IdList& a_ids, const IdList& b_ids);
