#pragma once

#include <string>
#include <string_view>

#include "base/error.h"
#include "cli/console.h"
#include "tindrel_version.h"

inline constexpr std::string_view kProgramName = "Tindrel";
inline constexpr std::string_view kVersion = TINDREL_VERSION_TEXT;  // from the build's project version

// The queries whose matches the report counts, in the order they run.
inline constexpr std::string_view kSelftestQueries[] = {"", "e", "cat", "sad", "shrug", "gf", "creepy smile"};

class Index;
// Builds the report for a catalogue (the built-in one in the program).
Result<std::string> selftestReport(const Index& ix);
// Writes the report to the path, or to standard output when the path is empty.
Status runSelftest(std::string_view outPath, Console& console);
