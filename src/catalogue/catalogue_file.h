#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "catalogue/entry.h"

// More would cost memory out of all proportion (an empty entry takes about fifty
// times its three bytes once read), so a larger catalogue is refused.
inline constexpr size_t kMaxCatalogueEntries = 200'000;

// Reads a catalogue file: a JSON array of {"t","c","g","l"} objects.
Result<std::vector<Entry>> readCatalogueFile(std::string_view bytes);
