// meridox's refusal of scores that would put a cell above the assignment
// solver's label step into a problem (alignment/label_step_check.hpp).
#pragma once

// Ends the run with status 1 and a message naming the score file, the pair
// with the largest score (labels, score, self-scores), the cell that was to
// be solved and the likely causes. Reads the run state's AB, AA, BB and
// registries.
[[noreturn]] void refuse_beyond_label_step(const char* scores_path, double cell);
