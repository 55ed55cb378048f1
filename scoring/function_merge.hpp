// The functional-similarity merge of the function mode.
//
// Reads gg1, gg2, allnodes (the GO lists), Ont, theta, sizeA, sizeB; rewrites
// every cell of AB.
#pragma once

// Prints "adding function similarity" and sets every AB[i][j] to
// AB[i][j] * theta + (1 - theta) * f, where f is the functional similarity of
// protein i of A and protein j of B (Ont.function_similarity of their GO
// lists, A first). A term similarity above 1 ends the run with a message.
void AddFuncSim();
