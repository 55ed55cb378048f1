// The two alignment stages of a run, in order (their run state: see
// core_mapping.hpp and extension.hpp).
#pragma once

class StageClock;

// Runs core_mapping(), then extension(0.01): a pair proposed during extension
// must score above 0.01 to be accepted. Marks each stage on `clock` when given.
void mapping(StageClock* clock = nullptr);
