#include "catalogue/builtin_json.h"

#include "catalogue/embed.h"

// The build names the compacted catalogue in TINDREL_CATALOGUE.
TINDREL_EMBED(tindrelCatalogue, TINDREL_CATALOGUE);

std::string_view builtinCatalogue() { return tindrelCatalogue(); }
