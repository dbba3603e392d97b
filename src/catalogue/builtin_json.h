#pragma once

#include <string_view>

// The built-in catalogue as JSON: assets/kaomoji.json compacted. Only tests,
// benchmarks and tools link it; the program embeds the prepared index instead.
std::string_view builtinCatalogue();
