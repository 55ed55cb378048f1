// Two small networks with a triangle each (so the finder finds a community
// in both), scores for every protein, and aligned pairs of them: the inputs
// of a run that succeeds, for tests that then spoil one thing.
#pragma once

namespace testing_support {

inline constexpr char kNetA[] = "A1 A2\nA2 A3\nA1 A3\nA3 A4\n";
inline constexpr char kNetB[] = "B1 B2\nB2 B3\nB1 B3\nB3 B4\n";
inline constexpr char kScores[] =
    "A1 A1 100\nA2 A2 100\nA3 A3 100\nA4 A4 100\n"
    "B1 B1 100\nB2 B2 100\nB3 B3 100\nB4 B4 100\n"
    "A1 B1 90\nA2 B2 80\nA3 B3 70\nA4 B4 60\n";
inline constexpr char kPairs[] = "A1\tB1\t0.9\nA2\tB2\t0.8\n";

}  // namespace testing_support
