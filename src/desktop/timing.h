#pragma once

#include <string_view>

#include "desktop/win32.h"

// Timings for the benchmarks in bench/win/. With the environment variable
// TINDREL_TIMING naming a file, the program appends one line per figure to it,
// "NAME MILLISECONDS"; without it nothing is measured or written, and each call
// below costs one test of a flag.
namespace timing {

bool enabled();
// QueryPerformanceCounter in milliseconds.
double now();
// Milliseconds from this process's creation (as the system counts it, so the
// loader's work is included) until now.
double sinceProcessCreated();
// Appends "name ms" to the file.
void record(std::string_view name, double ms);

// Start-up, phase by phase: each mark records the time since the one before
// (the first since the process was created); a phase's figure is kept in
// memory and written by finish(), so that writing costs no phase.
void mark(std::string_view phase);
void finish();

}  // namespace timing
