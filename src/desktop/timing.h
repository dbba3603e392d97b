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
// Adds the line "name ms". Lines are kept in memory until flush(), so that
// writing the file costs nothing that is being measured.
void record(std::string_view name, double ms);
void flush();

// Adds the line "name BYTES": this process's private bytes as Windows counts
// them (PrivateUsage), for the memory benchmark.
void memory(std::string_view name);

// Start-up, phase by phase: each mark records the time since the one before
// (the first since the process was created).
void mark(std::string_view phase);

// Spans that begin at a message and end at the end of the popup's next paint:
// a search (the search timer's WM_TIMER) and a show (WM_HOTKEY).
enum Span : int { kSearchSpan, kShowSpan, kSpanCount };
void begin(Span span);
// The milliseconds from begin(span) to the moment given, and the span closed;
// negative when it was not open.
double end(Span span, double at);

}  // namespace timing
