#pragma once

#include <cstddef>
#include <string_view>

#include "base/error.h"
#include "catalogue/index_tables.h"

// More would cost memory out of all proportion (an empty entry takes about fifty
// times its three bytes once read), so a larger catalogue is refused.
inline constexpr size_t kMaxCatalogueEntries = 200'000;

// Reads a catalogue file, a JSON array of {"t","c","g","l"} objects, adding its
// entries to the tables in order.
Status readCatalogueFile(std::string_view bytes, IndexTables& tables);
