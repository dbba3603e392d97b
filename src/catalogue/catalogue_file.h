#pragma once

#include <string_view>

#include "base/error.h"
#include "catalogue/index_tables.h"

// Reads a catalogue file, a JSON array of {"t","c","g","l"} objects, adding its
// entries to the tables in order.
Status readCatalogueFile(std::string_view bytes, IndexTables& tables);
