#pragma once

#include <memory>

#include "base/error.h"
#include "catalogue/index.h"

// The built-in catalogue's index: prepared from assets/kaomoji.json by the build
// (tools/make_index) and embedded, so it is read in place rather than parsed.
Result<std::unique_ptr<const Index>> builtinIndex();
