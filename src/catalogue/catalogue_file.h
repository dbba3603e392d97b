#pragma once

#include <string_view>
#include <vector>

#include "base/error.h"
#include "catalogue/entry.h"

// Reads a catalogue file: a JSON array of {"t","c","g","l"} objects.
Result<std::vector<Entry>> readCatalogueFile(std::string_view bytes);
