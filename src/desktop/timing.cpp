/*
 * Collects timing and memory figures only when TINDREL_TIMING names a file, with all state in one
 * function-local record set up at the first call. record, memory and mark add lines to an
 * in-memory string, and flush appends that string to the file in one write. now divides the
 * performance counter by ticks per millisecond. mark times each phase from the previous mark, and
 * begin and end pair up per span.
 */
#include "desktop/timing.h"

#include <psapi.h>

#include <cstdio>
#include <string>

namespace timing {
namespace {

struct State {
  std::wstring path;
  double frequency = 0;
  double lastMark = -1;
  // -1 means the span is not open, so end returns -1 for it; the two initialisers match
  // kSpanCount.
  double spans[kSpanCount] = {-1, -1};
  std::string pending;  // lines not yet written
};

// Null unless the variable names a file; looked up once.
State* state() {
  static State s;
  static const bool on = [] {
    const wchar_t* path = _wgetenv(L"TINDREL_TIMING");
    if (!path || !*path) return false;
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    s.path = path;
    // Ticks per millisecond: a 10,000,000 Hz counter gives 10000, so now() returns milliseconds.
    s.frequency = static_cast<double>(f.QuadPart) / 1000.0;
    return true;
  }();
  return on ? &s : nullptr;
}

void append(const std::string& text) {
  // Only flush calls this, after it has found state() non-null. OPEN_ALWAYS creates a missing
  // file, and FILE_APPEND_DATA adds each flush at its end.
  const HANDLE file = CreateFileW(state()->path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD done = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
  CloseHandle(file);
}

std::string line(std::string_view name, double ms) {
  char figure[32];
  std::snprintf(figure, sizeof figure, " %.3f\n", ms);
  return std::string(name) + figure;
}

}  // namespace

bool enabled() { return state() != nullptr; }

double now() {
  if (!state()) return 0;
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / state()->frequency;
}

double sinceProcessCreated() {
  FILETIME created, exited, kernel, user, current;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  GetSystemTimePreciseAsFileTime(&current);
  const auto hundredNs = [](const FILETIME& f) {
    return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
  };
  // FILETIME counts in 100 ns units, so 10000 of them make one millisecond.
  return (hundredNs(current) - hundredNs(created)) / 10000.0;
}

void record(std::string_view name, double ms) {
  if (State* s = state()) s->pending += line(name, ms);
}

void memory(std::string_view name) {
  State* s = state();
  if (!s) return;
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                            sizeof counters))
    return;
  // Windows counts the same private commit in both; Wine fills in only the second.
  const SIZE_T bytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
  s->pending += std::string(name) + " " + std::to_string(bytes) + "\n";
}

void flush() {
  State* s = state();
  if (!s || s->pending.empty()) return;
  append(s->pending);
  s->pending.clear();
}

void mark(std::string_view phase) {
  State* s = state();
  if (!s) return;
  const double t = now();
  // lastMark starts at -1, so the first mark measures from the process's creation.
  record(phase, s->lastMark < 0 ? sinceProcessCreated() : t - s->lastMark);
  s->lastMark = t;
}

void begin(Span span) {
  if (State* s = state()) s->spans[span] = now();
}

double end(Span span, double at) {
  State* s = state();
  if (!s || s->spans[span] < 0) return -1;
  // The end moment comes from the caller, so the span can close at a time taken earlier.
  const double ms = at - s->spans[span];
  s->spans[span] = -1;
  return ms;
}

}  // namespace timing
