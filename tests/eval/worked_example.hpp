// The two networks of the worked example of docs/eval.md, whose measures
// quality_measures_test.cpp works out by hand.
#pragma once

namespace worked_example {

inline const char* kNetworkA = "a1\ta2\na2\ta3\na1\ta3\na3\ta4\na4\ta5\na5\ta5\na6\ta7\n";
inline const char* kNetworkB = "b1\tb2\nb2\tb3\nb3\tb4\nb4\tb5\nb5\tb5\nb6\tb6\n";

}  // namespace worked_example
